// The machine's ANSI code page, in which the launcher hands text to the
// programming library, and the file system's names: full paths and short
// names. Windows' services on Windows; the unit tests bring a fake.
#pragma once

// The exact bytes of text[0, length) in the ANSI code page, written at out:
// their count, or -1 when a character has no exact spelling there (no look-
// alike, no default character) or they do not fit in room.
int spellInAnsiCodePage(const wchar_t *text, int length, char *out, int room);

// The short name of an existing file or folder (path NUL-ended), written at
// out with its NUL: its length, or 0 when there is none or it does not fit.
// A path that has no short name of its own comes back as it is. As on
// Windows, a path whose full path has 260 characters or more is found only
// by its full path behind the prefix \\?\ (\\?\UNC\ for a share), and then
// comes back behind it.
int shortPathName(const wchar_t *path, wchar_t *out, int room);

// The length of the working folder's full path, without its NUL; -1 when
// Windows cannot tell.
int workingFolderLength();

// The full path that Windows makes of path (NUL-ended), the working folder
// joined to a relative one, written at out with its NUL: its length, or 0
// when it fails or does not fit. It reads the names only, never the disk.
int fullPathName(const wchar_t *path, wchar_t *out, int room);

// The ANSI code page's number, as the user is told it.
unsigned ansiCodePageNumber();
