// The usage box: the launcher's report of a command line whose options it
// refuses. A word that the code page cannot spell, and one that names a path
// too long for the library, have boxes of their own (spelling_refusal.h,
// path_refusal.h).
#pragma once

constexpr char USAGE_CAPTION[] = "TOLVEX.EXE Commandline Options";

constexpr char USAGE_TEXT[] =
    " TOLVEX - Vantrel VT5220 Flash Programming Utility\n"
    "\n"
    " Usage: tolvex.exe [-pvrsRg] [-l port] [-W val] [-c freq] [hex-file filename]\n"
    "\n"
    "   -p\tProgram hexfile into device and verify immediately. No\n"
    "\tinteractivity in the GUI. Uses options supplied or default\n"
    "\tvalues. Returnvalue is <>0 if verify fails.\n"
    "\n"
    "   -v\tVerify hexfile against program memory in device. No\n"
    "\tinteractivity in the GUI. Uses options supplied or default\n"
    "\tvalues.\n"
    "\n"
    "   -r\tRead program memory in device and store in hexfile. No\n"
    "\tinteractivity in the GUI. Uses options supplied or default\n"
    "\tvalues.\n"
    "\n"
    "   -s\tProgram & verify device. Only allow the user to change the clock\n"
    "\tfrequency and parallel port. Show default values for these.\n"
    "\n"
    "   -l port\tUse parallel port LPT[port].\n"
    "\n"
    "   -W val\tWrite protect upper part of memory according to val:\n"
    "\t\t1: 512 bytes\t2: 1024 bytes\n"
    "\t\t3: 2048 bytes\t4: 4096 bytes\n"
    "\t\t5: 8192 bytes\t6: 16384 bytes\n"
    "\t\t7: All of the memory\n"
    "\tAdding 8 to any of the above values will seperately write\n"
    "\tprotect the boot block (first page).\n"
    "\n"
    "   -R\tRead protect whole memory\n"
    "\n"
    "   -c freq\tThe target device clock frequency in MHz.\n"
    "\n"
    "   -g\tNo GUI. Output status to stdout and progress output to stderr.\n"
    "\t(Unimplemented)";

constexpr int countInUsageText(char c) {
  int n = 0;
  for (char t : USAGE_TEXT) n += t == c;
  return n;
}

// The text may one day go through a printf-style step; keep it safe for one.
static_assert(countInUsageText('%') == 0, "the usage text must hold no percent sign");
static_assert(countInUsageText('\r') == 0, "lines end in a line feed alone");
static_assert(countInUsageText('\n') == 34, "the usage text has 35 lines");
static_assert(countInUsageText('\t') == 30, "the usage text has 30 tabs");
static_assert(sizeof USAGE_TEXT == 1178, "the usage text has 1177 characters");

// Beeps, then shows the usage box and returns once the user has closed it.
void showUsage();
