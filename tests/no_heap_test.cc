// A run through launcherMain allocates nothing: every heap allocation made
// while it runs is counted.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "tests/launcher_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZER_OWNS_MALLOC 1
#endif
#endif

namespace {
// Both are volatile because the compiler may treat malloc as a builtin that touches no program
// variable, and could then drop or move the writes around a call to it.
volatile bool counting = false;
volatile int allocations = 0;
// Counts only while the flag is up, since gtest and the tests' own strings use the heap too.
void countAllocation() {
  if (counting) allocations = allocations + 1;
}
}  // namespace

#ifdef SANITIZER_OWNS_MALLOC
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*)(const volatile void *, size_t), void (*)(const volatile void *));
static void mallocHook(const volatile void *, size_t) { countAllocation(); }
static void freeHook(const volatile void *) {}  // the runtime takes both or neither
// Runs during static initialisation, before any test; the result is kept so that a test can check
// that the hooks went in.
static const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook);
#else
// glibc lets a program replace its allocator; these pass through to it,
// by glibc's own names for its allocator.
extern "C" {  // NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
// free needs no replacement: the blocks still come from glibc's allocator, so its own free takes
// them back.
void *malloc(size_t size) {
  countAllocation();
  return __libc_malloc(size);
}
void *calloc(size_t count, size_t size) {
  countAllocation();
  return __libc_calloc(count, size);
}
void *realloc(void *old, size_t size) {
  countAllocation();
  return __libc_realloc(old, size);
}
void *aligned_alloc(size_t alignment, size_t size) {
  countAllocation();
  return __libc_memalign(alignment, size);
}
}  // NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
#endif

namespace {

// Returns the number of allocations in one run. The tail is copied and the counter zeroed before
// the flag goes up, so only launcherMain is measured.
int allocationsDuring(const char *tail, std::int32_t initResult = 1) {
  resetRecording();
  strncpy(launcherTail, tail, sizeof launcherTail - 1);
  recording.initResult = initResult;
  allocations = 0;
  counting = true;
  launcherMain(fakeModuleHandle(), nullptr, launcherTail, 10);
  counting = false;
  return allocations;
}

// Without this check, a counter that never worked would let the zero counts of the next test pass.
TEST(NoHeap, CountingSeesAnAllocation) {
#ifdef SANITIZER_OWNS_MALLOC
  ASSERT_NE(hooksInstalled, 0);
#endif
  counting = true;
  // cppcheck-suppress unusedAllocatedMemory ; allocating is the point
  void *volatile p = malloc(16);
  // Counting stops before the expectation, which may allocate.
  counting = false;
  free(p);
  EXPECT_GE(allocations, 1);
}

TEST(NoHeap, RunsThroughLauncherMainAllocateNothing) {
  std::string many;
  for (int i = 0; i < 120; i++) many += "-pvrsR ";
  // 100 words, which run, and 101, which the usage box refuses.
  std::string hundred = "-p -l 2 -c 14.7456 app.hex";
  // The stem has 6 words and i runs from 6 to 99, adding 94 quoted ones: 100 in all.
  for (int i = 6; i < 100; i++) hundred += " \"word " + std::to_string(i) + "\"";
  for (const std::string &tail :
       {std::string("-p -l 2 -c 14.7456 app.hex"), std::string(""), std::string("-h"),
        std::string("-p -W 11 -R -c 2.99999999999999999999999 /l3 \"my file.hex\""), many,
        hundred, hundred + " x"}) {
    EXPECT_EQ(allocationsDuring(tail.c_str()), 0) << tail.substr(0, 60);
  }
  EXPECT_EQ(allocationsDuring("-v app.hex", 0), 0);
  // Run again for its recording alone: the dialog call shows which side of the limit each tail
  // fell on.
  allocationsDuring(hundred.c_str());
  EXPECT_NE(findCall(CALL_ZARNITE_DIALOG), nullptr) << "100 words did not run";
  allocationsDuring((hundred + " x").c_str());
  EXPECT_EQ(findCall(CALL_ZARNITE_DIALOG), nullptr) << "101 words ran";
}

}  // namespace
