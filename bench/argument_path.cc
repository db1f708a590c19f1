/*
 * Builds the tails to be measured and a copying reader to compare with readCommandLine. Three of
 * the inputs start from a short prefix that fill extends to full length. The reader leaves the
 * tail unchanged, copies its words to the heap, passes each letter from getopt to applyOption and
 * frees the copies before it returns. getopt keeps its state in globals, so calls must not
 * overlap.
 */
#include "bench/argument_path.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

const char *inputName(Input input) {
  switch (input) {
  case Input::TYPICAL: return "typical";
  case Input::LONGEST: return "longest";
  case Input::CLUSTERS: return "clusters";
  case Input::QUOTED: return "quoted";
  }
  return "?";
}

constexpr size_t LONGEST_TAIL = 32767;
constexpr int WORDS = 100;

// Words from make(i) after start, filling the tail to exactly 32767 bytes.
template <typename MakeWord>
static std::string fill(std::string tail, int startWord, MakeWord make) {
  for (int word = startWord; word < WORDS; word++) {
    // An equal share of what is left, less one for the space. After the 26 bytes of the typical
    // line, 32741 / 94 - 1 gives 347; later words absorb the remainder and the last takes all that
    // is left. This needs startWord to equal the words already in tail, and make to return exactly
    // room bytes.
    size_t room = (LONGEST_TAIL - tail.size()) / static_cast<size_t>(WORDS - word) - 1;
    tail += " " + make(word, room);
  }
  return tail;
}

std::string inputTail(Input input) {
  switch (input) {
  case Input::TYPICAL:
    return "-p -l 2 -c 14.7456 app.hex";
  case Input::LONGEST:
    return fill("-p -l 2 -c 14.7456 app.hex", 6, [](int word, size_t room) {
      return std::string(room, static_cast<char>('a' + word % 26));
    });
  case Input::CLUSTERS:
    return fill("-pvrsR", 1, [](int, size_t room) {
      std::string cluster = "-";
      while (cluster.size() < room) cluster += "pvrsR"[cluster.size() % 5];
      return cluster;
    });
  case Input::QUOTED:
    return fill("\"-p\" \"-l\" \"2\" \"-c\" \"14.7456\" \"my app.hex\"", 6, [](int word, size_t room) {
      // Stops at room - 1 to leave a byte for the closing quote.
      std::string quoted = "\"";
      while (quoted.size() < room - 1) quoted += (quoted.size() % 8 == 0) ? ' ' : static_cast<char>('a' + word % 26);
      return quoted + "\"";
    });
  }
  return "";
}

// The conventional way has nothing to do without its memory.
static void *allocate(size_t bytes) {
  void *memory = malloc(bytes);
  if (memory == nullptr) abort();
  return memory;
}

int conventionalReadCommandLine(const char *commandTail, ProgrammingRequest *request) {
  // Two extra slots: the program name that getopt skips, and the closing null pointer.
  char **argv = static_cast<char **>(allocate(sizeof(char *) * (WORDS + 2)));
  int argc = 0;
  argv[argc] = static_cast<char *>(allocate(sizeof "tolvex"));
  memcpy(argv[argc++], "tolvex", sizeof "tolvex");
  const char *p = commandTail;
  int complete = 1;
  for (;;) {
    while (*p == ' ' || *p == '\t') p++;
    if (*p == '\0') break;
    // Tested only once another word has been found, so blanks after the hundredth word are still
    // accepted.
    if (argc == WORDS + 1) {
      complete = 0;
      break;
    }
    bool quoted = *p == '"';
    if (quoted) p++;
    const char *start = p;
    while (*p != '\0' && (quoted ? *p != '"' : *p != ' ' && *p != '\t')) p++;
    size_t length = static_cast<size_t>(p - start);
    char *word = static_cast<char *>(allocate(length + 1));
    memcpy(word, start, length);
    word[length] = '\0';
    argv[argc++] = word;
    // Steps over the blank or closing quote; left in place, that quote would open another word.
    if (*p != '\0') p++;
  }
  argv[argc] = nullptr;

  *request = defaultRequest();
  // With too many words the option loop is skipped, but the copies are still freed below.
  int accepted = complete;
  optind = 0;  // glibc: start afresh
  opterr = 0;
  int letter;
  // '+': stop at the first word that is not an option, as the launcher does.
  while (accepted && (letter = getopt(argc, argv, "+pvrshl:W:Rc:")) != -1)
    accepted = applyOption(request, letter, optarg);

  for (int i = 0; i < argc; i++) free(argv[i]);
  free(static_cast<void *>(argv));
  return accepted;
}
