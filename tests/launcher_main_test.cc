// The whole run against tests/recording_platform, which records every call
// to the platform and the library with its arguments: the calls and their
// order, the window class and the hidden window field for field, the
// library's results, 100 words and more, and the window procedure (every
// refused line's box is tests/cases/command_lines.txt's).
#include "launcher/launcher_main.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <iterator>
#include <vector>

#include "launcher/main_window.h"
#include "tests/expected_usage.h"
#include "tests/launcher_run.h"

namespace {

// The last two entries must be the dialog and the release, because the failed-init test cuts
// exactly two from the end to get its expected calls.
const std::vector<CallKind> FULL_RUN(std::begin(FULL_RUN_CALLS), std::end(FULL_RUN_CALLS));

// A refused line leaves these two calls alone: no module handle, no window and nothing from the
// library.
const std::vector<CallKind> USAGE_ONLY = {CALL_MESSAGE_BEEP, CALL_MESSAGE_BOX};

TEST(LauncherMain, TypicalRunCallsEverythingOnceInOrder) {
  EXPECT_EQ(runLauncher("-p -l 2 -c 14.7456 app.hex"), 0);
  EXPECT_EQ(recordedKinds(), FULL_RUN);
  EXPECT_FALSE(recording.overflowed);
}

TEST(LauncherMain, DefaultsReachTheDialogForAnEmptyTail) {
  EXPECT_EQ(runLauncher(""), 0);
  const ZarniteDialogValues &d = findCall(CALL_ZARNITE_DIALOG)->dialog;
  EXPECT_EQ(d.mode, 1);
  EXPECT_EQ(d.lockBits, 0u);
  EXPECT_EQ(d.hexFile, nullptr);
  EXPECT_EQ(d.lptPort, 0);
  EXPECT_EQ(d.clockMHz, 0.0f);
  // -0.0f == 0.0f holds, so the comparison above would let a negative zero through; only the sign
  // bit tells them apart.
  EXPECT_FALSE(std::signbit(d.clockMHz));
  EXPECT_EQ(d.noInteraction, 0);
  EXPECT_EQ(d.allowChange1 + d.allowChange2 + d.allowChange3 + d.allowChange4, 4);
  EXPECT_EQ(d.fixedArg11, 1);
  EXPECT_EQ(d.fixedArg12, 1);
}

// Compares addresses, not text: the dialog receives a pointer into the caller's buffer, so that
// buffer must stay unchanged while the dialog runs. "-p" fills offsets 0 and 1 and the three
// blanks 2 to 4, which puts "app.hex" at 5. The extra word "more" neither replaces the file nor
// refuses the line.
TEST(LauncherMain, HexFilePointsIntoTheTail) {
  EXPECT_EQ(runLauncher("-p   app.hex more"), 0);
  EXPECT_EQ(findCall(CALL_ZARNITE_DIALOG)->dialog.hexFile, launcherTail + 5);
}

TEST(LauncherMain, RegistersTheWindowClassExactly) {
  runLauncher("-p");
  const RecordedCall *module = &recording.calls[0];
  EXPECT_EQ(module->resourceName, nullptr);
  const RecordedCall *icon = findCall(CALL_LOAD_ICON);
  // A null instance makes Windows look up its own predefined icon instead of a resource of this
  // program; the cursor below works the same way.
  EXPECT_EQ(icon->instance, nullptr);
  EXPECT_EQ(icon->resourceName, IDI_APPLICATION);
  const RecordedCall *cursor = findCall(CALL_LOAD_CURSOR);
  EXPECT_EQ(cursor->instance, nullptr);
  EXPECT_EQ(cursor->resourceName, IDC_ARROW);

  const WNDCLASSA &c = findCall(CALL_REGISTER_CLASS)->windowClass;
  // CS_VREDRAW (1), CS_HREDRAW (2) and CS_OWNDC (0x20).
  EXPECT_EQ(c.style, 0x0023u);
  EXPECT_EQ(c.lpfnWndProc, &mainWndProc);
  EXPECT_EQ(c.cbClsExtra, 0);
  EXPECT_EQ(c.cbWndExtra, 0);
  EXPECT_EQ(c.hInstance, fakeModuleHandle());
  EXPECT_EQ(c.hIcon, fakeIcon());
  EXPECT_EQ(c.hCursor, fakeCursor());
  // A system colour in place of a brush handle is passed as its index plus one: COLOR_WINDOW is 5,
  // hence 6.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(c.hbrBackground), 6);
  EXPECT_EQ(c.lpszMenuName, nullptr);
  EXPECT_STREQ(c.lpszClassName, "TolvexWndClass");
}

TEST(LauncherMain, CreatesTheHiddenDisabledWindowExactly) {
  runLauncher("-p");
  // Addressed by index because findCall returns the first call of a kind, which would be the
  // handle request at index 0.
  EXPECT_EQ(recording.calls[4].kind, CALL_GET_MODULE_HANDLE);
  EXPECT_EQ(recording.calls[4].resourceName, nullptr);
  const CreateWindowArgs &w = findCall(CALL_CREATE_WINDOW)->window;
  EXPECT_EQ(w.exStyle, 0u);
  // Windows finds the class by this name, so it must match the one registered.
  EXPECT_STREQ(w.className, "TolvexWndClass");
  EXPECT_STREQ(w.windowName, "TolvexApp");
  // WS_OVERLAPPEDWINDOW (0x00CF0000) with WS_DISABLED (0x08000000); WS_VISIBLE (0x10000000) is
  // absent, which keeps the window hidden.
  EXPECT_EQ(w.style, 0x08CF0000u);
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.y, 0);
  // CW_USEDEFAULT, the top bit alone, is negative as an int; the cast allows comparison with the
  // unsigned literal.
  EXPECT_EQ(static_cast<unsigned>(w.width), 0x80000000u);
  EXPECT_EQ(static_cast<unsigned>(w.height), 0x80000000u);
  EXPECT_EQ(w.parent, nullptr);
  EXPECT_EQ(w.menu, nullptr);
  EXPECT_EQ(w.instance, fakeModuleHandle());
  EXPECT_EQ(w.param, nullptr);
}

// Any non-null handle counts as a previous instance. The icon, the cursor and one of the two
// module handle requests disappear together with the registration.
TEST(LauncherMain, PreviousInstanceSkipsOnlyTheRegistration) {
  char other;
  EXPECT_EQ(runLauncher("-p", reinterpret_cast<HINSTANCE>(&other)), 0);
  EXPECT_EQ(recordedKinds(), (std::vector<CallKind>{CALL_GET_MODULE_HANDLE, CALL_CREATE_WINDOW,
                                                    CALL_ZARNITE_INIT, CALL_ZARNITE_DIALOG,
                                                    CALL_ZARNITE_RELEASE}));
}

TEST(LauncherMain, FailedInitEndsWithOneAfterTheWindow) {
  // launcherMain is called directly because runLauncher resets the recording first, so a result
  // has to be set between the reset and the run.
  resetRecording();
  strcpy(launcherTail, "-p app.hex");
  recording.initResult = 0;
  EXPECT_EQ(launcherMain(fakeModuleHandle(), nullptr, launcherTail, 10), 1);
  // A library that failed to start is not released either.
  EXPECT_EQ(recordedKinds(), (std::vector<CallKind>(FULL_RUN.begin(), FULL_RUN.end() - 2)));
}

TEST(LauncherMain, AnyNonzeroInitIsReady) {
  // Negative values are included so that a check for "greater than 0" or "equal to 1" would fail
  // here.
  for (std::int32_t result : {1, -1, 2, INT32_MIN}) {
    resetRecording();
    strcpy(launcherTail, "-p");
    recording.initResult = result;
    EXPECT_EQ(launcherMain(fakeModuleHandle(), nullptr, launcherTail, 10), 0);
    EXPECT_EQ(recordedKinds(), FULL_RUN);
  }
}

TEST(LauncherMain, DialogResultIsIgnored) {
  for (std::int32_t result : {1, -1, 42}) {
    resetRecording();
    strcpy(launcherTail, "-v");
    recording.dialogResult = result;
    EXPECT_EQ(launcherMain(fakeModuleHandle(), nullptr, launcherTail, 10), 0);
    EXPECT_EQ(recordedKinds(), FULL_RUN);
  }
}

TEST(LauncherMain, OneHundredWordsRun) {
  std::string tail = "-p";
  // "-p" and w1 to w99 make exactly 100 words; the loop in the next test goes one further, to 101.
  for (int i = 1; i < 100; i++) tail += " w" + std::to_string(i);
  EXPECT_EQ(runLauncher(tail.c_str()), 0);
  EXPECT_STREQ(findCall(CALL_ZARNITE_DIALOG)->dialog.hexFile, "w1");
}

TEST(LauncherMain, MoreThanOneHundredWordsAreRefused) {
  std::string tail = "-p";
  for (int i = 1; i < 101; i++) tail += " w" + std::to_string(i);
  EXPECT_EQ(runLauncher(tail.c_str()), 1);
  EXPECT_EQ(recordedKinds(), USAGE_ONLY);
}

TEST(MainWndProc, DestroyPostsQuitAndEverythingElseGoesToTheDefault) {
  resetRecording();
  EXPECT_EQ(mainWndProc(fakeWindow(), WM_DESTROY, 7, 9), 0);
  ASSERT_EQ(recordedKinds(), std::vector<CallKind>{CALL_POST_QUIT_MESSAGE});
  EXPECT_EQ(recording.calls[0].exitCode, 0);

  // 0x0010 is WM_CLOSE: its default handling destroys the window, which then brings the WM_DESTROY
  // tested above.
  for (UINT message : {0x0001u, 0x0010u, 0x0081u, 0x8000u}) {
    resetRecording();
    EXPECT_EQ(mainWndProc(fakeWindow(), message, 7, -9), FAKE_DEF_WINDOW_PROC_RESULT);
    ASSERT_EQ(recordedKinds(), std::vector<CallKind>{CALL_DEF_WINDOW_PROC});
    const WindowMessage &m = recording.calls[0].message;
    EXPECT_EQ(m.window, fakeWindow());
    EXPECT_EQ(m.message, message);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.lParam, -9);
  }
}

}  // namespace

namespace {

TEST(LauncherMain, ARunAfterARejectedLetterStartsAfresh) {
  // -h is a letter the scanner knows; the rules reject it mid-cluster.
  EXPECT_EQ(runLauncher("-ph"), 1);
  // runLauncher renews only the recording and the tail, so launcherMain itself must drop any scan
  // position or option left from "-ph".
  EXPECT_EQ(runLauncher("app.hex"), 0);
  EXPECT_STREQ(findCall(CALL_ZARNITE_DIALOG)->dialog.hexFile, "app.hex");
  EXPECT_EQ(findCall(CALL_ZARNITE_DIALOG)->dialog.mode, 1);
}

}  // namespace
