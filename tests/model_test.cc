// The launcher against the independent model of its rules, on many
// generated command tails.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "launcher/read_command_line.h"
#include "tests/launcher_model.h"
#include "tests/launcher_run.h"

namespace {

std::string launcherOutcome(const std::string &tail) {
  int status = runLauncher(tail.c_str());
  if (status == 1 && recording.callCount == 2 && recording.calls[1].kind == CALL_MESSAGE_BOX) return "refused";
  const RecordedCall *dialog = findCall(CALL_ZARNITE_DIALOG);
  if (status != 0 || dialog == nullptr) return "status " + std::to_string(status) + " without the usage";
  const ZarniteDialogValues &r = dialog->dialog;
  ModelOutcome m;
  m.refused = false;
  m.mode = r.mode;
  m.lockBits = r.lockBits;
  m.port = r.lptPort;
  m.clock = r.clockMHz;
  m.noInteraction = r.noInteraction;
  m.allowChange = r.allowChange1;
  if (r.allowChange2 != m.allowChange || r.allowChange3 != m.allowChange || r.allowChange4 != m.allowChange ||
      r.fixedArg11 != 1 || r.fixedArg12 != 1)
    return "change flags apart or fixed values changed";
  m.hasFile = r.hexFile != nullptr;
  if (m.hasFile) m.hexFile = r.hexFile;
  return describe(m);
}

TEST(Model, AgreesWithTheLauncherOnGeneratedCommandLines) {
  std::mt19937 random(5220);
  int refused = 0, withFile = 0, disagreements = 0;
  const int count = 200000;
  for (int i = 0; i < count && disagreements < 10; i++) {
    std::string tail = generateTail(random);
    std::string expected = describe(model(tail));
    std::string actual = launcherOutcome(tail);
    if (expected != actual) {
      disagreements++;
      ADD_FAILURE() << "tail [" << tail << "]\n  model:    " << expected << "\n  launcher: " << actual;
    }
    refused += expected == "refused";
    withFile += expected.find("file [") != std::string::npos;
  }
  // The generator reaches both ends of the run, often.
  EXPECT_GT(refused, count / 10);
  EXPECT_GT(withFile, count / 10);
  EXPECT_GT(count - refused, count / 5);
}

// Which words the launcher reads, and which it takes as the hex file: the
// reading that decides which word alone may be looked up as a path. Every
// fourth tail is made of several, past 100 words, where the launcher reads
// the first 100 before it refuses the line.
TEST(Model, AgreesWithTheLauncherOnTheWordsItReads) {
  std::mt19937 random(1220);
  int beyond = 0, disagreements = 0;
  const int count = 20000;
  for (int i = 0; i < count && disagreements < 10; i++) {
    std::string tail = generateTail(random);
    while (i % 4 == 0 && modelSplit(tail).size() <= 100) tail += " " + generateTail(random);
    ModelOutcome m = model(tail);
    std::vector<char> buffer(tail.begin(), tail.end());
    buffer.push_back('\0');
    ProgrammingRequest request;
    TailReading reading = {-2, -2, nullptr};
    readCommandLine(buffer.data(), &request, &reading);
    if (reading.optionWords != static_cast<int>(m.wordsRead) || reading.hexWord != m.hexWord) {
      disagreements++;
      ADD_FAILURE() << "tail [" << tail << "]\n  model:    " << m.wordsRead << " read, hex file " << m.hexWord
                    << "\n  launcher: " << reading.optionWords << " read, hex file " << reading.hexWord;
    }
    beyond += modelSplit(tail).size() > 100 && m.hexWord >= 0;
  }
  EXPECT_GT(beyond, count / 40);
}

}  // namespace
