// Runs one way of reading the command line on one input, for callgrind to
// count: only the measured_ functions are counted
// (--toggle-collect=measured_*), not the copy of the tail before each run.
//   argument_path_count ours|conventional INPUT REPEATS
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/argument_path.h"
#include "launcher/read_command_line.h"

extern "C" __attribute__((noinline)) int measured_ours(char *tail, ProgrammingRequest *request) {
  return readCommandLine(tail, request);
}

extern "C" __attribute__((noinline)) int measured_conventional(const char *tail, ProgrammingRequest *request) {
  return conventionalReadCommandLine(tail, request);
}

int main(int argc, char **argv) {
  if (argc != 4) {
    (void)fprintf(stderr, "usage: argument_path_count ours|conventional INPUT REPEATS\n");
    return 2;
  }
  bool isOurs = strcmp(argv[1], "ours") == 0;
  std::string tail;
  for (Input input : ALL_INPUTS)
    if (strcmp(argv[2], inputName(input)) == 0) tail = inputTail(input);
  int repeats = static_cast<int>(strtol(argv[3], nullptr, 10));
  std::vector<char> buffer(tail.size() + 1);
  ProgrammingRequest request;
  int accepted = 0;
  for (int i = 0; i < repeats; i++) {
    memcpy(buffer.data(), tail.c_str(), tail.size() + 1);
    accepted += isOurs ? measured_ours(buffer.data(), &request) : measured_conventional(buffer.data(), &request);
  }
  printf("%zu bytes, accepted %d of %d\n", tail.size(), accepted, repeats);
  return accepted == repeats ? 0 : 1;
}
