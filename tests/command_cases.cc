#include "tests/command_cases.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/clock_texts.h"
#include "tests/code_page_1252.h"
#include "tests/utf8.h"
#include "tests/zarnite_record.h"

namespace {

const char *const LEVEL_NAMES[LEVEL_COUNT] = {"launcherMain", "unicodeMain", "host", "windows"};

// A character as the row writes it, or one of the code page's bytes ({xHH}).
struct Piece {
  bool byte;
  char32_t value;
};

std::string trimmed(const std::string &text) {
  size_t start = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
  return start == std::string::npos ? "" : text.substr(start, end - start + 1);
}

// UTF-8 to code points; false on a broken sequence.
bool decodeUtf8(const std::string &text, size_t *i, char32_t *c) {
  unsigned char lead = static_cast<unsigned char>(text[*i]);
  int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0 || *i + static_cast<size_t>(more) >= text.size()) return false;
  *c = more == 0 ? lead : lead & (0x3F >> more);
  for (int k = 1; k <= more; k++) {
    unsigned char next = static_cast<unsigned char>(text[*i + static_cast<size_t>(k)]);
    if ((next & 0xC0) != 0x80) return false;
    *c = *c << 6 | (next & 0x3F);
  }
  *i += static_cast<size_t>(more) + 1;
  return true;
}

// The pieces of a field, its escapes undone; "" or what is wrong.
std::string unescape(const std::string &text, std::vector<Piece> *pieces) {
  static const struct {
    const char *name;
    char value;
  } named[] = {{"tab", '\t'}, {"lf", '\n'}, {"cr", '\r'}, {"vt", '\v'}, {"ff", '\f'}, {"sp", ' '}};
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '{') {
      char32_t c;
      if (!decodeUtf8(text, &i, &c)) return "a byte that is not UTF-8";
      pieces->push_back({false, c});
      continue;
    }
    size_t close = text.find('}', i);
    if (close == std::string::npos) return "a { without its }";
    std::string escape = text.substr(i + 1, close - i - 1);
    i = close + 1;
    bool found = false;
    for (const auto &n : named)
      if (escape == n.name) pieces->push_back({false, static_cast<char32_t>(n.value)}), found = true;
    if (found) continue;
    char *end = nullptr;
    if (escape.size() == 3 && escape[0] == 'x') {
      unsigned long value = strtoul(escape.c_str() + 1, &end, 16);
      if (*end == '\0') { pieces->push_back({true, static_cast<char32_t>(value)}); continue; }
    } else if (escape.size() >= 6 && escape.compare(0, 2, "U+") == 0) {
      unsigned long value = strtoul(escape.c_str() + 2, &end, 16);
      if (*end == '\0' && value <= 0x10FFFF) { pieces->push_back({false, static_cast<char32_t>(value)}); continue; }
    }
    return "an unknown escape {" + escape + "}";
  }
  return "";
}

// The pieces as UTF-16: a byte by the code page, which only 1252 and ASCII allow.
bool wideOf(const std::vector<Piece> &pieces, unsigned codePage, std::u16string *wide) {
  for (const Piece &p : pieces) {
    if (p.byte) {
      if (codePage != 1252 && p.value >= 0x80) return false;
      *wide += cp1252Character(static_cast<unsigned char>(p.value));
    } else if (p.value >= 0x10000) {
      *wide += static_cast<char16_t>(0xD800 + ((p.value - 0x10000) >> 10));
      *wide += static_cast<char16_t>(0xDC00 + ((p.value - 0x10000) & 0x3FF));
    } else {
      *wide += static_cast<char16_t>(p.value);
    }
  }
  return true;
}

// The pieces in the code page's bytes: none where it lacks a character, or
// where this reader does not know how it spells one (932 beyond ASCII).
std::optional<std::string> bytesOf(const std::vector<Piece> &pieces, unsigned codePage) {
  std::string bytes;
  for (const Piece &p : pieces) {
    char32_t c = p.value;
    if (p.byte || c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (codePage == 1252) {
      int byte = cp1252Byte(c);
      if (byte < 0) return std::nullopt;
      bytes += static_cast<char>(byte);
    } else if (codePage == 65001 && (c < 0xD800 || c > 0xDFFF)) {
      std::u16string units;
      wideOf({p}, codePage, &units);
      bytes += utf8(units);
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

// The host program's joining of its arguments (launcher/entry-host.cc): a
// word with a double quote, or a plain one, as it stands; an empty one, or
// one with a blank, quoted; one space between; then the bytes up to 32 that
// Windows skips after the program's name.
std::string hostTail(const std::vector<std::string> &arguments) {
  std::string tail;
  for (size_t i = 0; i < arguments.size(); i++) {
    const std::string &a = arguments[i];
    if (i > 0) tail += ' ';
    bool quote = a.find('"') == std::string::npos && (a.empty() || a.find_first_of(" \t") != std::string::npos);
    tail += quote ? "\"" + a + "\"" : a;
  }
  size_t start = 0;
  while (start < tail.size() && static_cast<unsigned char>(tail[start]) <= 32) start++;
  return tail.substr(start);
}

// The arguments that a user types for this tail: its words as the spaces
// outside quotes part them, a quoted word that the host would quote again
// given without its quotes; none where the host would not join them back
// to the very tail.
std::optional<std::vector<std::string>> hostArgumentsOf(const std::string &tail) {
  std::vector<std::string> arguments;
  if (tail.empty()) return arguments;
  std::string word;
  bool quoted = false;
  for (size_t i = 0; i <= tail.size(); i++) {
    if (i == tail.size() || (tail[i] == ' ' && !quoted)) {
      if (word.size() >= 2 && word.front() == '"' && word.back() == '"' &&
          word.find('"', 1) == word.size() - 1) {
        std::string inner = word.substr(1, word.size() - 2);
        if (inner.empty() || inner.find_first_of(" \t") != std::string::npos) word = inner;
      }
      arguments.push_back(word);
      word.clear();
      continue;
    }
    if (tail[i] == '"') quoted = !quoted;
    word += tail[i];
  }
  if (hostTail(arguments) != tail) return std::nullopt;
  return arguments;
}

// "dialog ...", "usage", "unspelled [option] "word"": "" or what is wrong.
std::string readOutcome(const std::string &text, CommandCase *c) {
  auto quotedText = [&](const std::string &rest, std::vector<Piece> *pieces) -> std::string {
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return "a text without its quotes";
    return unescape(rest.substr(1, rest.size() - 2), pieces);
  };
  if (text == "usage") {
    c->outcome = USAGE_BOX;
    return "";
  }
  for (const char *kind : {"unspelled option ", "unspelled "}) {
    if (text.compare(0, strlen(kind), kind) != 0) continue;
    c->outcome = strlen(kind) > 10 ? OPTION_UNSPELLED_BOX : UNSPELLED_BOX;
    std::vector<Piece> pieces;
    std::u16string wide;
    std::string fault = quotedText(text.substr(strlen(kind)), &pieces);
    if (!fault.empty()) return fault;
    if (!wideOf(pieces, c->codePage, &wide)) return "a byte above 127 where the code page is not 1252";
    c->unspelled = utf8(wide);
    return "";
  }
  if (text.compare(0, 6, "dialog") != 0 || (text.size() > 6 && text[6] != ' '))
    return "no outcome: dialog, usage or unspelled";
  c->outcome = DIALOG;
  size_t at = 6;
  std::set<std::string> named;
  for (;;) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string::npos) return "";
    size_t end = text.find(' ', at);
    std::string key = text.substr(at, end - at);
    if (!named.insert(key).second) return "a value named twice: " + key;
    if (end == std::string::npos) return "no value for " + key;
    if (key == "hexFile") {
      std::vector<Piece> pieces;
      std::string fault = quotedText(trimmed(text.substr(end)), &pieces);
      if (!fault.empty()) return fault;
      c->dialog.hexFile = bytesOf(pieces, c->codePage);
      return c->dialog.hexFile ? "" : "a hexFile character that the code page lacks: write its bytes";
    }
    at = text.find_first_not_of(' ', end);
    end = text.find(' ', at);
    std::string value = text.substr(at, end - at);
    char *stop = nullptr;
    long number = strtol(value.c_str(), &stop, 10);
    bool whole = !value.empty() && *stop == '\0';
    if (key == "clockMHz") {
      (void)strtof(value.c_str(), &stop);
      if (value.empty() || *stop != '\0') return "a clockMHz that is not a decimal: " + value;
      c->dialog.clockMHz = value;
    } else if (!whole) {
      return "a value that is not a number: " + key + " " + value;
    } else if (key == "mode") {
      c->dialog.mode = static_cast<int>(number);
    } else if (key == "lockBits") {
      c->dialog.lockBits = static_cast<std::uint32_t>(number);
    } else if (key == "lptPort") {
      c->dialog.lptPort = static_cast<int>(number);
    } else if (key == "noInteraction") {
      c->dialog.noInteraction = static_cast<int>(number);
    } else if (key == "allowChange") {
      c->dialog.allowChange = static_cast<int>(number);
    } else {
      return "an unknown value: " + key;
    }
    at = end;
  }
}

// Where the case can run, each level with why it cannot.
void placeCase(CommandCase *c, std::string why[LEVEL_COUNT]) {
  bool refusedSpelling = c->outcome == UNSPELLED_BOX || c->outcome == OPTION_UNSPELLED_BOX;
  if (c->wholeLine) why[AT_LAUNCHER_MAIN] = "its command line is whole";
  else if (!c->bytes) why[AT_LAUNCHER_MAIN] = "its code page lacks a character of it, or this reader cannot spell it";
  else if (refusedSpelling) why[AT_LAUNCHER_MAIN] = "only the Unicode entry shows that box";
  if (c->codePage != 1252 && c->codePage != 65001) why[AT_UNICODE_MAIN] = "the fake has no code page " +
                                                                         std::to_string(c->codePage);
  if (why[AT_LAUNCHER_MAIN].empty() && c->bytes) {
    c->hostArguments = hostArgumentsOf(*c->bytes);
    if (!c->hostArguments) why[AT_HOST] = "no arguments make this tail";
  } else {
    why[AT_HOST] = why[AT_LAUNCHER_MAIN];
  }
  for (int level = 0; level < LEVEL_COUNT; level++) c->runsAt[level] = why[level].empty();
}

void readRow(const std::string &row, const std::string &section, unsigned codePage, bool wholeLine, int line,
             CaseTable *table) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t bar = row.find('|', start);
    fields.push_back(trimmed(row.substr(start, bar == std::string::npos ? bar : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::string where = "tests/cases/command_lines.txt:" + std::to_string(line) + ": ";
  auto fault = [&](const std::string &what) { table->faults.push_back(where + what); };
  if (fields.size() < 3 || fields.size() > 4) return fault("not name | command line | outcome [| not ...]");
  CommandCase c;
  c.name = fields[0];
  c.section = section;
  c.line = line;
  c.codePage = codePage;
  c.wholeLine = wholeLine;
  if (c.name.empty() || c.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
    return fault("a name of other than a-z, 0-9 and _: " + c.name);
  for (const CommandCase &other : table->cases)
    if (other.name == c.name) return fault("the name of line " + std::to_string(other.line) + ": " + c.name);
  if (section.empty()) return fault("a case before the first [section]");
  std::vector<Piece> pieces;
  std::string wrong = unescape(fields[1], &pieces);
  if (!wrong.empty()) return fault(wrong);
  std::u16string wide;
  if (!wideOf(pieces, codePage, &wide)) return fault("a byte above 127 where the code page is not 1252");
  c.commandLine = wholeLine ? wide : wide.empty() ? u"tolvex.exe" : u"tolvex.exe " + wide;
  c.bytes = bytesOf(pieces, codePage);
  c.startedWide = codePage != 1252;
  for (const Piece &p : pieces) c.startedWide |= !p.byte && p.value >= 0x80;
  wrong = readOutcome(fields[2], &c);
  if (!wrong.empty()) return fault(wrong);

  std::string why[LEVEL_COUNT];
  placeCase(&c, why);
  std::set<std::string> written;
  if (fields.size() == 4) {
    const std::string &marks = fields[3];
    if (marks.compare(0, 4, "not ") != 0) return fault("a last field that does not begin with \"not \"");
    for (size_t at = 4; at < marks.size();) {
      size_t end = marks.find(' ', at);
      std::string level = marks.substr(at, end - at);
      if (!level.empty()) written.insert(level);
      at = end == std::string::npos ? marks.size() : end + 1;
    }
  }
  for (int level = 0; level < LEVEL_COUNT; level++) {
    bool says = written.erase(LEVEL_NAMES[level]) > 0;
    if (says && c.runsAt[level]) fault(std::string("it says not ") + LEVEL_NAMES[level] + ", where it runs");
    if (!says && !c.runsAt[level])
      fault(std::string("it does not run at ") + LEVEL_NAMES[level] + " (" + why[level] + "): say \"not " +
            LEVEL_NAMES[level] + "\"");
  }
  for (const std::string &level : written) fault("no level is called " + level);
  if ((c.outcome == UNSPELLED_BOX || c.outcome == OPTION_UNSPELLED_BOX) && c.bytes)
    fault("a spelling box for a command line that the code page spells");
  table->cases.push_back(c);
}

}  // namespace

CaseTable readCaseTable(const std::string &written) {
  CaseTable table;
  std::istringstream in(written);
  std::string text, section;
  std::set<std::string> sections;
  unsigned codePage = 1252;
  bool wholeLine = false;
  for (int line = 1; std::getline(in, text); line++) {
    std::string where = "tests/cases/command_lines.txt:" + std::to_string(line) + ": ";
    if (text.empty() || text[0] == '#') continue;
    if (text[0] == '[') {
      size_t close = text.find(']');
      section = close == std::string::npos ? "" : text.substr(1, close - 1);
      if (section.empty() || section.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        table.faults.push_back(where + "a section of other than a-z, 0-9 and _");
      if (!sections.insert(section).second) table.faults.push_back(where + "a section named twice: " + section);
      codePage = 1252;
      wholeLine = false;
    } else if (text.compare(0, 11, "code page: ") == 0) {
      codePage = static_cast<unsigned>(strtoul(text.c_str() + 11, nullptr, 10));
      if (codePage != 1252 && codePage != 932 && codePage != 65001)
        table.faults.push_back(where + "a code page other than 1252, 932 and 65001");
    } else if (text == "command line: whole") {
      wholeLine = true;
    } else {
      readRow(text, section, codePage, wholeLine, line, &table);
    }
  }
  for (int level = 0; level < LEVEL_COUNT; level++) {
    bool any = false;
    for (const CommandCase &c : table.cases) any |= c.runsAt[level];
    if (!any) table.faults.push_back(std::string("no case runs at ") + LEVEL_NAMES[level]);
  }
  return table;
}

namespace {

const CaseTable &table() {
  static const CaseTable read = [] {
    std::ifstream in(CASE_TABLE, std::ios::binary);
    if (!in) return CaseTable{{}, {std::string("cannot read ") + CASE_TABLE}};
    std::ostringstream text;
    text << in.rdbuf();
    return readCaseTable(text.str());
  }();
  return read;
}

}  // namespace

const std::vector<CommandCase> &commandCases() { return table().cases; }

const std::vector<std::string> &caseTableFaults() { return table().faults; }

std::vector<CommandCase> casesAt(CaseLevel level) {
  std::vector<CommandCase> cases;
  for (const CommandCase &c : commandCases())
    if (c.runsAt[level]) cases.push_back(c);
  return cases;
}

std::vector<std::string> caseSections() {
  std::vector<std::string> sections;
  for (const CommandCase &c : commandCases())
    if (sections.empty() || sections.back() != c.section) sections.push_back(c.section);
  return sections;
}

std::string caseWhere(const CommandCase &c) {
  return c.name + " (tests/cases/command_lines.txt:" + std::to_string(c.line) + ")";
}

void PrintTo(const CommandCase &c, std::ostream *out) { *out << caseWhere(c); }

float expectedClock(const CaseDialog &dialog) { return strtof(dialog.clockMHz.c_str(), nullptr); }

std::string dialogRecordOf(const CaseDialog &d) {
  char clockBits[16];
  (void)snprintf(clockBits, sizeof clockBits, "0x%08x", bitsOf(expectedClock(d)));
  return dialogRecord({d.mode, d.lockBits, d.hexFile, d.lptPort, clockBits, d.noInteraction, d.allowChange});
}
