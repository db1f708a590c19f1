// The built program as a file: a GUI-subsystem executable of its machine that
// needs nothing but system DLLs and zarnite.dll: its headers (subsystem 4.0,
// dynamic base, not NX-compatible, no time stamp), its imports against
// packaging/windows-imports.txt, its size, no manifest, its icon and version,
// and the icon drawn by its generator.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// The binutils of the session's build, and the format it names the build's.
std::string objdumpCommand() {
  return wineSession().shipped ? "i686-w64-mingw32-objdump" : "x86_64-w64-mingw32-objdump";
}

std::string objdump(const std::string &option) {
  return runProcess({objdumpCommand(), option, buildFile("tolvex.exe")}, {}, testFileBase(".objdump")).out;
}

TEST(WindowsExecutable, IsAGuiProgramOfItsMachine) {
  std::string headers = objdump("-p");
  std::string format = wineSession().shipped ? "pei-i386" : "pei-x86-64";
  EXPECT_NE(headers.find("file format " + format), std::string::npos) << headers;
  EXPECT_NE(headers.find("Subsystem\t\t00000002\t(Windows GUI)"), std::string::npos);
}

// The import table as the release's check reads it (packaging/imports.cmake,
// which knows each binutils' format and fails on a table it cannot read):
// the DLLs, and each function imported by name as "DLL function".
struct Imports {
  std::set<std::string> dlls, functions;
};

Imports readImports() {
  const std::string reader = std::string(SOURCE_DIR) + "/packaging/imports.cmake";
  ProcessOutcome read = runProcess(
      {"cmake", "-D", "EXE=" + buildFile("tolvex.exe"), "-D", "OBJDUMP=" + objdumpCommand(), "-P", reader}, {},
      testFileBase(".imports"));
  EXPECT_EQ(read.status, 0) << read.err;
  Imports imports;
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    imports.functions.insert(line);
    imports.dlls.insert(line.substr(0, line.find(' ')));
  }
  return imports;
}

TEST(WindowsExecutable, ImportsOnlySystemDllsAndTheLibraryByName) {
  Imports imports = readImports();
  std::set<std::string> fromLibrary;
  for (const std::string &function : imports.functions)
    if (function.compare(0, 12, "zarnite.dll ") == 0) fromLibrary.insert(function);
  EXPECT_EQ(imports.dlls, (std::set<std::string>{"KERNEL32.dll", "msvcrt.dll", "USER32.dll", "zarnite.dll"}));
  EXPECT_EQ(fromLibrary, (std::set<std::string>{"zarnite.dll zarniteInit", "zarnite.dll zarniteProgramDialog",
                                                "zarnite.dll zarniteRelease"}));
}

unsigned long headerValue(const std::string &headers, const std::string &name) {
  size_t at = headers.find("\n" + name + "\t");
  if (at == std::string::npos) return ~0ul;
  return std::stoul(headers.substr(headers.find_first_not_of('\t', at + name.size() + 1), 8), nullptr, 16);
}

// Placed anywhere (dynamic base, with its relocations), but not marked
// NX-compatible: Windows would then force DEP on the closed library it
// hosts. No time stamp: it would make every build different.
TEST(WindowsExecutable, IsRelocatableNotNxCompatibleAndUnstamped) {
  std::string headers = objdump("-p");
  unsigned long flags = headerValue(headers, "DllCharacteristics");
  EXPECT_EQ(flags & 0x40, 0x40u) << "not dynamic base\n" << headers;
  EXPECT_EQ(flags & 0x100, 0u) << "NX-compatible\n" << headers;
  EXPECT_NE(objdump("-h").find(" .reloc "), std::string::npos) << "dynamic base needs relocations";
  EXPECT_NE(headers.find("Time/Date\t\tThu Jan  1 00:00:00 1970"), std::string::npos) << headers;
}

// No application manifest, on purpose: without one, Windows gives the
// library it hosts the treatment of programs of its age (file and registry
// virtualization, DPI scaling by the system, the version it reports).
TEST(WindowsExecutable, CarriesNoManifest) {
  HelperRun resources = ask({QUESTION_RESOURCES, windowsPath(buildFile("tolvex.exe"))});
  EXPECT_EQ(answerTexts(resources, RESOURCE_TYPE), (std::vector<std::string>{"3", "14", "16"}))
      << "icon, icon group and version only; 24 is a manifest" << resources.shown;
}

// The shipped build's alone (the win64 session leaves these out).
// What the loader of Windows 2000 checks: the subsystem version, and that
// every imported function exists there (packaging/windows-imports.txt).
TEST(ShippedExecutable, LoadsOnWindows2000) {
  std::string headers = objdump("-p");
  EXPECT_EQ(headerValue(headers, "MajorSubsystemVersion"), 4u) << headers;
  EXPECT_EQ(headerValue(headers, "MinorSubsystemVersion"), 0u);

  std::set<std::string> allowed;
  std::istringstream list(readFile(SOURCE_DIR "/packaging/windows-imports.txt"));
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') allowed.insert(line);
  Imports imports = readImports();
  for (const std::string &function : imports.functions)
    EXPECT_EQ(allowed.count(function), 1u) << function << " is not in windows-imports.txt";
  EXPECT_GT(imports.functions.size(), 10u);
}

TEST(ShippedExecutable, FitsIn28KiB) {
  EXPECT_LE(readFile(buildFile("tolvex.exe")).size(), 28u * 1024);
}

TEST(WindowsExecutable, CarriesItsIconAndVersion) {
  HelperRun resources = ask({QUESTION_RESOURCES, windowsPath(buildFile("tolvex.exe"))});
  // Icon group 101: one 32 by 32 icon of 16 colours, whose bitmap is twice
  // as high (its mask below it).
  const std::pair<const char *, long long> icon[] = {
      {ICON_COUNT, 1},       {ICON_WIDTH, 32},        {ICON_HEIGHT, 32},          {ICON_COLOURS, 16},
      {ICON_BIT_COUNT, 4},   {ICON_IMAGE_WIDTH, 32},  {ICON_IMAGE_HEIGHT, 64},    {ICON_IMAGE_BIT_COUNT, 4},
  };
  for (const auto &[name, value] : icon) EXPECT_EQ(answerNumber(resources, name), value) << name << resources.shown;
  // The project's version, as CMakeLists.txt's project() gives it.
  std::string dotted = std::string(TOLVEX_VERSION) + ".0", listed = dotted;
  for (size_t dot; (dot = listed.find('.')) != std::string::npos;) listed.replace(dot, 1, ", ");
  EXPECT_EQ(answerText(resources, VERSION_FILE), dotted) << resources.shown;
  EXPECT_EQ(answerText(resources, VERSION_PRODUCT), dotted);
  EXPECT_EQ(answerText(resources, "FileVersion"), listed);
  EXPECT_EQ(answerText(resources, "ProductVersion"), listed);
  EXPECT_EQ(answerText(resources, "OriginalFilename"), "tolvex.exe");
  for (const char *name : {"FileDescription", "ProductName", "InternalName"})
    EXPECT_NE(answerText(resources, name), "") << name;
}

TEST(WindowsIcon, IsWhatItsGeneratorDraws) {
  ProcessOutcome drawn = runProcess({"python3", SOURCE_DIR "/launcher/resources/make_icon.py"}, {},
                                    testFileBase(".icon"));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_TRUE(drawn.out == readFile(SOURCE_DIR "/launcher/resources/tolvex.ico"))
      << "run make_icon.py > tolvex.ico";
}

}  // namespace
