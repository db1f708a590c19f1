// The shipped files: GUI-subsystem executables of the right machine that need
// nothing but system DLLs and zarnite.dll, with their icon and version.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

struct Executable {
  const char *preset;
  const char *objdump;
  const char *format;  // as objdump names it
};

void PrintTo(const Executable &e, std::ostream *out) { *out << e.preset; }

class WindowsExecutable : public testing::TestWithParam<Executable> {
 protected:
  std::string path() const {
    return std::string(GetParam().preset) == "win32" ? win32File("tolvex.exe") : win64File("tolvex.exe");
  }
  std::string objdump(const std::string &option) const {
    return runProcess({GetParam().objdump, option, path()}, {}, testFileBase(".objdump")).out;
  }
};

TEST_P(WindowsExecutable, IsAGuiProgramOfItsMachine) {
  std::string headers = objdump("-p");
  EXPECT_NE(headers.find(std::string("file format ") + GetParam().format), std::string::npos) << headers;
  EXPECT_NE(headers.find("Subsystem\t\t00000002\t(Windows GUI)"), std::string::npos);
}

TEST_P(WindowsExecutable, ImportsOnlySystemDllsAndTheLibraryByName) {
  std::istringstream lines(objdump("-p"));
  std::set<std::string> dlls, libraryNames;
  std::string current;
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find("DLL Name: ");
    if (at != std::string::npos) {
      current = line.substr(at + 10);
      dlls.insert(current);
    } else if (current == "zarnite.dll" && line.size() > 1 && line[0] == '\t') {
      std::istringstream fields(line);
      std::string address, hint, name;
      if (fields >> address >> hint >> name && hint.find_first_not_of("0123456789") == std::string::npos)
        libraryNames.insert(name);
    } else if (line.empty()) {
      current.clear();
    }
  }
  EXPECT_EQ(dlls, (std::set<std::string>{"KERNEL32.dll", "msvcrt.dll", "USER32.dll", "zarnite.dll"}));
  EXPECT_EQ(libraryNames, (std::set<std::string>{"zarniteInit", "zarniteProgramDialog", "zarniteRelease"}));
}

TEST_P(WindowsExecutable, CarriesItsIconAndVersion) {
  std::string resources = runWineHelper({"resources", windowsPath(path())}).out;
  EXPECT_EQ(recordValue(resources, "iconGroup101"),
            R"({"count":1,"width":32,"height":32,"colours":16,"bitCount":4,)"
            R"("image":{"width":32,"height":64,"bitCount":4}})")
      << resources;
  std::string version = recordValue(resources, "version");
  EXPECT_EQ(recordValue(version.substr(1), "file"), R"("1.4.0.0")") << resources;
  EXPECT_EQ(recordValue(version.substr(1), "product"), R"("1.4.0.0")");
  EXPECT_EQ(recordValue(version.substr(1), "FileVersion"), R"("1, 4, 0, 0")");
  EXPECT_EQ(recordValue(version.substr(1), "ProductVersion"), R"("1, 4, 0, 0")");
  EXPECT_EQ(recordValue(version.substr(1), "OriginalFilename"), R"("tolvex.exe")");
  for (const char *name : {"FileDescription", "ProductName", "InternalName"})
    EXPECT_GT(recordValue(version.substr(1), name).size(), 2u) << name;
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowsExecutable,
                         testing::Values(Executable{"win32", "i686-w64-mingw32-objdump", "pei-i386"},
                                         Executable{"win64", "x86_64-w64-mingw32-objdump", "pei-x86-64"}));

TEST(WindowsIcon, IsWhatItsGeneratorDraws) {
  ProcessOutcome drawn = runProcess({"python3", SOURCE_DIR "/launcher/resources/make_icon.py"}, {},
                                    testFileBase(".icon"));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_TRUE(drawn.out == readFile(SOURCE_DIR "/launcher/resources/tolvex.ico"))
      << "run make_icon.py > tolvex.ico";
}

}  // namespace
