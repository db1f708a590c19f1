// Paths too long for the programming library, and their short forms.
#pragma once

// An 8-bit library opens names of at most 259 characters: MAX_PATH with
// its NUL. A program must declare itself long-path aware to open more, and
// a closed library of its age declares nothing.
constexpr int LIBRARY_PATH_LIMIT = 260;

// The full path that Windows makes of word[0, length) where it may be too
// long for the library: its length, the path at *path (NUL-ended, kept
// until the next call); 0 where it is short enough. Most words are settled
// by their lengths alone, with no call into Windows but the working
// folder's length, asked at most once after forgetWorkingFolder. An option
// word is never taken for a path, since no path would read as one, nor an
// empty word, which names nothing.
int longFullPath(const wchar_t *word, int length, const wchar_t **path);

// A new tail's look-ups ask the working folder's length anew.
void forgetWorkingFolder();

// The short form of path[0, length), a full path: its length, the form at
// *form (kept until the next call); 0 when it names nothing. It is asked
// for behind a prefix (\\?\, or \\?\UNC\ for a share, and in place of a
// device path's \\.\), without which Windows takes no path this long, and
// handed back without it.
int longShortName(const wchar_t *path, int length, const wchar_t **form);
