// The inputs of the argument-path measurements, and the conventional way of
// doing the same job that they are compared with.
#pragma once

#include <string>

#include "launcher/option_rules.h"

enum class Input { TYPICAL, LONGEST, CLUSTERS, QUOTED };

constexpr Input ALL_INPUTS[] = {Input::TYPICAL, Input::LONGEST, Input::CLUSTERS, Input::QUOTED};

const char *inputName(Input input);

// TYPICAL: "-p -l 2 -c 14.7456 app.hex". The others are 32767 bytes (the
// longest Windows command line) in 100 words. LONGEST: the typical line, then
// long plain words, all split but scanned only up to the hex file. CLUSTERS:
// long clusters of option letters, all scanned. QUOTED: quoted words with
// blanks in them, options and hex file included.
std::string inputTail(Input input);

// A copying split into heap-allocated words, then the C library's getopt,
// applying the same option rules. Returns what readCommandLine returns; the
// request's hexFile is left null, since its copy is freed.
int conventionalReadCommandLine(const char *commandTail, ProgrammingRequest *request);
