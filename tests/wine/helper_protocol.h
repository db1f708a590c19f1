// What the Wine tests (wine_session.cc) and their helper (wine_helper.cc
// serve) say to each other, declared once for both sides: the files, the
// names, the fields, the questions and the bounds. A test writes
// <name>.request into the helper's spool folder; the helper writes
// <name>.started once the program runs, and <name>.result once it has ended
// or the question is answered. Each file is a list of fields, each
// "name length\n", then that many bytes and "\n": any byte may stand in a
// value, and a field may come again (texts, buttons, env).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// A request's files in the spool: its name, then one of these.
constexpr const char *REQUEST_FILE = ".request";      // the test's, renamed into place once written whole
constexpr const char *TAKEN_FILE = ".taken";          // the request, once the helper has taken it
constexpr const char *STARTED_FILE = ".started";      // the program runs
constexpr const char *RESULT_FILE = ".result";        // the answer
constexpr const char *OUTPUT_FILE = ".out";           // the program's output, where the request keeps it
constexpr const char *ABANDONED_FILE = ".abandoned";  // the test gave up on the answer
constexpr const char *PARTIAL_FILE = ".partial";      // after another's suffix: that file, still being written
// What is left of a request once it is answered: deleted by the test that
// reads it, or by whichever of the test and the helper comes last to one
// that the test gave up on or whose test has gone.
constexpr const char *const ANSWER_FILES[] = {STARTED_FILE, RESULT_FILE, OUTPUT_FILE, ABANDONED_FILE};
// The spool's own files: a test tells the helper to stop once its requests
// are done, and the helper says that it has.
constexpr const char *STOP_FILE = "stop";
constexpr const char *STOPPED_FILE = "stopped";

// A request's name: the Linux process id of the test that makes it, a token
// of that process's own (a process id comes round again, and a helper
// outlives the tests) and the count of its requests. Drive Z: shows Linux's
// /proc, so the helper can tell that the test has gone.
inline std::string requestName(const std::string &pid, const std::string &token, int count) {
  return pid + "-" + token + "-" + std::to_string(count);
}

// The process id that a request's name begins with; empty where it has none.
inline std::string requestAsker(const std::string &name) {
  size_t digits = name.find_first_not_of("0123456789");
  return digits == 0 || digits == std::string::npos || name[digits] != '-' ? "" : name.substr(0, digits);
}

struct Field {
  std::string name, value;
};

inline void addField(std::string *file, const std::string &name, const std::string &value) {
  *file += name + " " + std::to_string(value.size()) + "\n" + value + "\n";
}

// The fields of a file; false where it is not one (cut short, say).
inline bool readFields(const std::string &bytes, std::vector<Field> *fields) {
  for (size_t at = 0; at < bytes.size();) {
    size_t space = bytes.find(' ', at), newline = bytes.find('\n', at);
    if (space == std::string::npos || newline == std::string::npos || space > newline) return false;
    size_t length = std::strtoul(bytes.c_str() + space + 1, nullptr, 10);
    if (newline + 1 + length >= bytes.size() || bytes[newline + 1 + length] != '\n') return false;
    fields->push_back({bytes.substr(at, space - at), bytes.substr(newline + 1, length)});
    at = newline + 2 + length;
  }
  return true;
}

// A request's fields: a program to start, or a question.
constexpr const char *REQUEST_FOLDER = "folder";              // the working folder (Windows path, UTF-8)
constexpr const char *REQUEST_PROGRAM = "program";            // the program's path; absent: the line's first word
constexpr const char *REQUEST_COMMAND_LINE = "commandLine";   // 8-bit, through CreateProcessA
constexpr const char *REQUEST_WIDE_COMMAND_LINE = "wideCommandLine";  // or UTF-16LE, through CreateProcessW
constexpr const char *REQUEST_ENV = "env";                    // NAME=value, again for each; %NAME% is the helper's
constexpr const char *REQUEST_CLOSE_BOX = "closeBox";         // read and close a message box: empty, the
                                                              // program's own; else the box of this caption,
                                                              // whichever process shows it
constexpr const char *REQUEST_OUTPUT = "output";              // a file for its standard output and error
constexpr const char *REQUEST_QUESTION = "question";          // instead of a program: a question's words, each a field

// The questions, each its first word (wine_helper.cc says what each answers).
constexpr const char *QUESTION_BOX = "box";              // box <caption> <milliseconds>
constexpr const char *QUESTION_END = "end";              // end <request>
constexpr const char *QUESTION_SHORT = "short";          // short <path>
constexpr const char *QUESTION_RESOURCES = "resources";  // resources <program>
constexpr const char *QUESTION_WINDOWS = "windows";      // windows

// An answer's fields. Every answer has a status: the program's whole exit
// status, or a question's (0: yes, found or done); or "not started", with an
// error, or "unreadable request".
constexpr const char *ANSWER_STATUS = "status";
constexpr const char *ANSWER_ERROR = "error";
constexpr const char *ANSWER_STARTED = "started";       // in <name>.started: the program's Windows process id
constexpr const char *ANSWER_STOPPED = "stopped";       // who ended a program that still ran
constexpr const char *ANSWER_LOOKS = "looks";           // a box to close that never came: how often it was
constexpr const char *ANSWER_HIDDEN_BOX = "hiddenBox";  //   looked for, whether one was there hidden, and
constexpr const char *ANSWER_MILLISECONDS = "milliseconds";  // how long the program ran
// A message box, as the helper closed it or as the question box found it.
constexpr const char *BOX_CAPTION = "caption";
constexpr const char *BOX_TEXT = "text";  // each static text, in order
// What the question box adds.
constexpr const char *BOX_FOUND = "found";          // 1 or 0
constexpr const char *BOX_WINDOW = "window";        // its handle
constexpr const char *BOX_PROCESS = "process";      // its process's Windows id
constexpr const char *BOX_X_WINDOW = "xWindow";     // the X window behind it
constexpr const char *BOX_BUTTON = "button";        // each button's text
constexpr const char *BOX_VISIBLE = "visible";      // 1 or 0
constexpr const char *BOX_OWNER = "owner";          // 1: it has an owner window
constexpr const char *BOX_MAIN_WINDOW = "mainWindow";  // 1: its process has a window of the launcher's class
constexpr const char *BOX_OK_CENTER = "okCenter";   // x, then y, on the screen
constexpr const char *BOX_CLOSE_CENTER = "closeCenter";
constexpr const char *BOX_TAB_COLUMN = "tabColumn";  // for each line with a tab, where the text after it begins
// The question short.
constexpr const char *SHORT_NAME = "short";  // absent: Windows gives none
// The question resources.
constexpr const char *RESOURCE_TYPE = "type";  // each resource type, by number or name
constexpr const char *ICON_COUNT = "iconCount";  // icon group 101: its entries, and the first one's
constexpr const char *ICON_WIDTH = "iconWidth";
constexpr const char *ICON_HEIGHT = "iconHeight";
constexpr const char *ICON_COLOURS = "iconColours";
constexpr const char *ICON_BIT_COUNT = "iconBitCount";
constexpr const char *ICON_IMAGE_WIDTH = "iconImageWidth";  // the first icon's bitmap header
constexpr const char *ICON_IMAGE_HEIGHT = "iconImageHeight";
constexpr const char *ICON_IMAGE_BIT_COUNT = "iconImageBitCount";
constexpr const char *VERSION_FILE = "fileVersion";  // the fixed version, dotted
constexpr const char *VERSION_PRODUCT = "productVersion";
// and each version string, by its own name (FileVersion, OriginalFilename, ...)
// The question windows.
constexpr const char *WINDOWS_WOW64 = "wow64";  // 1: the helper runs through WoW64
constexpr const char *WINDOWS_DESKTOP_PROCESS = "desktopProcess";

// The bounds that the helper and the tests that wait for it share. The
// helper ends a program before a test stops waiting for it (unless the
// test's own bound runs out first), so that a hang fails in the helper's
// own words, and the tests' CTest time-outs (tests/CMakeLists.txt) lie above
// a test's bound.
// A program still running this long is ended by the helper, and its result
// says so: under load, with 32-bit Wine emulated, a sound run can take half
// a minute.
constexpr int HELPER_RUN_SECONDS = 90;

// How long a test waits for one request's result.
constexpr int REQUEST_WAIT_SECONDS = HELPER_RUN_SECONDS + 30;

// How long one test may wait, all its waits together (its programs one
// after another, a batch, a locale's helper); tests/CMakeLists.txt sets a
// suite's CTest time-out 30 s above the bound that its registration names.
constexpr int TEST_WAIT_SECONDS = 270;
constexpr int DIFFERENTIAL_WAIT_SECONDS = 570;

// How long the helper may take to start a program, and a helper to start
// (tests/wine/session, which reads it here, waits this long) or to stop.
constexpr int START_WAIT_SECONDS = 60;
