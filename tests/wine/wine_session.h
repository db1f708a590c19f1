// Running one Windows build under the Wine session of tests/wine/session
// that was started for it. Each suite is built once; ctest names the session
// that a test runs in (TOLVEX_WINE_SESSION), and the session says the rest.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/process.h"
#include "tests/wine/helper_protocol.h"

// What a session is: its name (win32, wow64 or win64), the preset whose
// files it runs (win32 or win64), whether those are the shipped build, its
// folder, and how many command lines its differential tries.
struct WineSession {
  std::string name, build;
  bool shipped;
  std::string dir;
  int differentialLines;
};

// The session that TOLVEX_WINE_SESSION names; fails the test when it names none.
const WineSession &wineSession();

// The session's environment; fails the test when there is no session.
std::vector<std::string> wineEnvironment();

// The Windows name of a file of this machine (Wine's drive Z: is /).
std::string windowsPath(const std::string &unixPath);

// build/<the session's build>/<name>, asserting that it was built.
std::string buildFile(const std::string &name);

// One request to a helper of the session (tests/wine/wine_helper.cc serve;
// helper_protocol.h is what they say): a program to start, with exactly this
// command line, program name included, so that Windows' own start-up
// computes its tail; or, instead, a question for the helper (box, end,
// short, resources, windows). A request names the fields it sets.
struct HelperRequest {
  std::string commandLine = "";           // 8-bit, started through CreateProcessA (CreateProcessW where the code
                                          // page cannot spell the program's path or working folder)
  std::vector<std::string> env = {};      // added to the helper's, the ZARNITE_ ones included; %NAME% is the helper's value
  std::string program = "";               // a Unix path, or a Windows one (C:\\...); the build's tolvex.exe when empty
  std::string workingFolder = "";         // a Unix path; the test process's when empty (CTest's: build/host/tests)
  bool record = true;                     // the stand-in records into the run's own file, and shows no box
  // The box that the helper reads and closes: "", the program's own; a
  // caption, the box of that caption, whichever process shows it (say, a
  // program that the requested cmd.exe starts); none, the test closes it.
  std::optional<std::string> closeBox = "";
  std::u16string wideCommandLine = u"";   // instead of commandLine: UTF-16, started through CreateProcessW, as
                                          // Windows starts a program from a Unicode command line
  bool output = false;                    // the program's standard output and error are kept (HelperRun.output)
  std::vector<std::string> question = {}; // instead of a program: one of the helper's questions and its arguments
};

// A request of that wide command line.
HelperRequest wideRequest(const std::u16string &commandLine);

// A message box, as the helper read it (UTF-8).
struct BoxSeen {
  std::string caption;
  std::vector<std::string> texts;
};

bool operator==(const BoxSeen &a, const BoxSeen &b);
void PrintTo(const BoxSeen &box, std::ostream *out);

// What came of a request, a program's or a question's, once it has ended:
// the one result of every request.
struct HelperRun {
  std::string spool, name;           // the helper's folder, and the request's files in it
  std::string record;                // the stand-in's record file (a Unix path)
  std::string started;               // the program's Windows process id, once started
  long long status = -1;             // its whole 32-bit exit status (Wine hands Linux only the low byte), or
                                     // the question's (0: yes, found or done); -1: none
  std::vector<std::string> records;  // the stand-in library's record lines
  bool boxShown = false;             // a box was read: the one that the helper closed, or the question box's
  BoxSeen box;
  std::string stopped;               // who ended a program that still ran: the test, or the helper
  std::vector<Field> answer;         // every field of the answer (helper_protocol.h), for a question's own
  std::string output;                // the program's standard output and error, when the request kept them
  std::string shown;                 // what was seen, for a failure's message
};

// A field of the answer: its first value, or "" where it has none.
std::string answerText(const HelperRun &run, const char *name);

// Every value of a field that comes again (texts, buttons), in order.
std::vector<std::string> answerTexts(const HelperRun &run, const char *name);

// A number field's value; -1 where it has none.
long long answerNumber(const HelperRun &run, const char *name);

// A request under way: the one handle on a program that the helper runs,
// or on a question asked. It cannot be copied; where the test has not
// finished it, its program is ended when the handle goes, so that a test
// that fails leaves nothing running.
struct StartedRequest {
  HelperRun run;          // what is known of it so far: its names, the program's Windows process id
  bool finished = true;   // its result read, or given up on: nothing of it is left
  StartedRequest() = default;
  StartedRequest(StartedRequest &&other) noexcept;
  StartedRequest &operator=(StartedRequest &&other) noexcept;
  StartedRequest(const StartedRequest &) = delete;
  StartedRequest &operator=(const StartedRequest &) = delete;
  ~StartedRequest();
};

// The one way the tests start a Windows program: hands the request to the
// session's helper (or to the one whose spool is given) and returns once
// the program has started (a test failure when it does not), so that its
// box can be read; a question is under way when this returns.
StartedRequest startRequest(const HelperRequest &request, const std::string &spool = "");

// Whether the request ends within seconds; it is left to finishRequest either way.
bool requestEnds(const StartedRequest &request, int seconds);

// Waits for the request to end (REQUEST_WAIT_SECONDS at most, by which time
// the helper has ended a program that hangs), and what came of it. Its
// files in the spool are deleted, and so is an answer that comes after the
// test gave up.
HelperRun finishRequest(StartedRequest *request);

// The one way to end a request early: the helper ends its program, if it
// still runs, and the request is finished.
HelperRun endRequest(StartedRequest *request);

// All the waits of a test lie within one bound from its start,
// TEST_WAIT_SECONDS unless the test names its own: a test that starts
// programs one after another, or a batch, fails in its own words before
// CTest's time-out. Of wanted seconds, what the bound leaves.
void boundTestWaits(int seconds);
int testSecondsLeft(int wanted);

// startRequest, then finishRequest.
HelperRun runRequest(const HelperRequest &request);

// A question's answer: runRequest of a request that asks it.
HelperRun ask(const std::vector<std::string> &words, const std::string &spool = "");

// Of the test locales (TEST_LOCALES in scripts/packages.sh, which says
// which code page each gives), the one whose programs Wine gives this ANSI
// code page; "" for 1252, the session's own.
std::string localeOfCodePage(unsigned codePage);

// The requests, eight at a time, and what each gave, in their order, within
// the test's bound: what is still under way then is ended, and fails the
// test. With a locale (ja_JP.UTF-8, say), in a helper of their own started
// in it, since a program's code page is that of the program that starts it
// (tests/wine/session, which starts the helpers).
std::vector<HelperRun> runRequests(const std::vector<HelperRequest> &requests, const std::string &locale = "");

// Makes dir afresh, holding copies of files.
void freshFolderWith(const std::string &dir, const std::vector<std::string> &files);
