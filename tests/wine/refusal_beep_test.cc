// The beep of a refused command line, heard as the X display's bell, which
// Wine rings for MessageBeep: once for each refusal, whichever of the three
// boxes follows, and none for a run that reaches the library. It takes its
// turn on the session's display with the other suites that ring its bell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/wine/wine_session.h"
#include "tests/wine/x_bell.h"

namespace {

struct BeepCase {
  const char *what;
  std::u16string commandLine;
  int bells;
};

TEST(RefusalBeep, RingsOnceForEachRefusedLine) {
  // A file whose short form is as long as its path, which is too long for
  // the library: 32 folders whose names are short names already.
  std::string tree = testFileBase(".tree");
  std::filesystem::remove_all(tree);
  for (int i = 0; i < 32; i++) tree += "/abcdefgh";
  std::filesystem::create_directories(tree);
  std::ofstream(tree + "/app.hex") << ":00000001FF\n";
  std::string deep = windowsPath(tree + "/app.hex");
  const BeepCase cases[] = {
      {"the usage box", u"tolvex.exe -h", 1},
      {"the box of a word that the code page cannot spell", u"tolvex.exe -p \u0141odz.hex", 1},
      {"the box of a path too long", u"tolvex.exe -p " + std::u16string(deep.begin(), deep.end()), 1},
      {"a run that reaches the library", u"tolvex.exe -p x.hex", 0},
  };
  BellListener listener = listenForBells();
  for (const BeepCase &c : cases) {
    HelperRun run = runRequest(wideRequest(c.commandLine));
    EXPECT_EQ(bellsHeard(&listener), c.bells) << c.what << run.shown;
  }
  stopListening(&listener);
}

}  // namespace
