#include "app/line_editor.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <editline/readline.h>

namespace app {

namespace {

// Whether the character locale in force reads UTF-8.
bool ReadsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

LineEditor::LineEditor() {
  if (const char* locale = std::setlocale(LC_CTYPE, nullptr); locale != nullptr) saved_locale_ = locale;
  // The editor measures and moves over whole characters only when it knows
  // them as UTF-8: the person's own locale when it is, else the plain one.
  if (std::setlocale(LC_CTYPE, "") == nullptr || !ReadsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  rl_readline_name = "kestrova";
  using_history();
}

LineEditor::~LineEditor() {
  clear_history();
  if (!saved_locale_.empty()) std::setlocale(LC_CTYPE, saved_locale_.c_str());
}

std::optional<std::string> LineEditor::Read(std::string_view prompt) {
  const std::string shown(prompt);
  char* typed = readline(shown.c_str());
  if (typed == nullptr) return std::nullopt;
  std::string line(typed);
  std::free(typed);
  if (!line.empty() && line != last_) {
    add_history(line.c_str());
    last_ = line;
  }
  return line;
}

}  // namespace app
