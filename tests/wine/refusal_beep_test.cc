// The beep of a refused command line, heard as the X display's bell, which
// Wine rings for MessageBeep: once for each refusal, whichever box follows,
// and none for a run that reaches the library. It runs alone: every program
// of the session rings the same display.
#include <gtest/gtest.h>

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
  const BeepCase cases[] = {
      {"the usage box", u"tolvex.exe -h", 1},
      {"the box of a word that the code page cannot spell", u"tolvex.exe -p \u0141odz.hex", 1},
      {"a run that reaches the library", u"tolvex.exe -p x.hex", 0},
  };
  BellListener listener = listenForBells();
  for (const BeepCase &c : cases) {
    std::vector<RunLines> runs = runManyUnderWine(std::vector<std::u16string>{c.commandLine});
    std::string shown;
    for (const RunLines &run : runs)
      for (const std::string &line : run) shown += "\n  " + line.substr(0, 300);
    EXPECT_EQ(bellsHeard(&listener), c.bells) << c.what << shown;
  }
  stopListening(&listener);
}

}  // namespace
