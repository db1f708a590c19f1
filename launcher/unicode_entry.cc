#include "launcher/unicode_entry.h"

#include "args/program_name.h"
#include "launcher/ansi_tail.h"
#include "launcher/launcher_main.h"
#include "launcher/path_refusal.h"
#include "launcher/spelling_refusal.h"
#include "platform/ansi_code_page.h"

static char ansiTail[ANSI_TAIL_ROOM];
static wchar_t refusalText[SPELLING_REFUSAL_ROOM];
static_assert(PATH_REFUSAL_ROOM <= SPELLING_REFUSAL_ROOM, "either box's text fits");

static void showWordRefusal(const RefusedWord &word) {
  MessageBeep(0xFFFFFFFF);
  const wchar_t *caption = SPELLING_REFUSAL_CAPTION;
  if (word.reason == WORD_TOO_LONG) {
    composePathRefusal(word, refusalText);
    caption = PATH_REFUSAL_CAPTION;
  } else {
    composeSpellingRefusal(word, ansiCodePageNumber(), refusalText);
  }
  MessageBoxW(nullptr, refusalText, caption, MB_ICONEXCLAMATION);  // and OK alone
}

int unicodeMain(HINSTANCE instance, HINSTANCE previousInstance, const wchar_t *commandLine, int showState) {
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  char *tail = spellTailInAnsi(skipProgramName(commandLine), ansiTail, sizeof ansiTail, &refused);
  if (tail == nullptr) {
    showWordRefusal(refused);
    return 1;
  }
  return launcherMain(instance, previousInstance, tail, showState);
}
