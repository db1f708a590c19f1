// Time per tail byte of the argument path (split, scan, apply), ours against
// the conventional way. Ours splits in place, so each of its iterations also
// copies the tail afresh: the figure includes that copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/argument_path.h"
#include "launcher/read_command_line.h"

static void ours(benchmark::State &state, Input input) {
  std::string tail = inputTail(input);
  std::vector<char> buffer(tail.size() + 1);
  ProgrammingRequest request;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
    memcpy(buffer.data(), tail.c_str(), tail.size() + 1);
    benchmark::DoNotOptimize(readCommandLine(buffer.data(), &request));
    benchmark::DoNotOptimize(request);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(tail.size()));
}

static void conventional(benchmark::State &state, Input input) {
  std::string tail = inputTail(input);
  ProgrammingRequest request;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
    benchmark::DoNotOptimize(conventionalReadCommandLine(tail.c_str(), &request));
    benchmark::DoNotOptimize(request);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(tail.size()));
}

int main(int argc, char **argv) {
  // Debian 12's Google Benchmark takes the name only as const char *.
  for (Input input : ALL_INPUTS) {
    benchmark::RegisterBenchmark((std::string("ours/") + inputName(input)).c_str(),  // NOLINT(*-string-cstr)
                                 ours, input);
    benchmark::RegisterBenchmark((std::string("conventional/") + inputName(input)).c_str(),  // NOLINT(*-string-cstr)
                                 conventional, input);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
