// The line editor of a terminal: the person edits the line being typed
// (the arrows move in it, Backspace and Delete take characters out) and
// takes an earlier line of the session again with the up and down arrows.
//
// Every line read that is not empty goes into the history, but for the one
// read just before it again; the history lives in memory as long as the
// editor. Passwords are never read through it (action_input.h). The
// editor's library keeps one history for the process: one editor at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/action_input.h"

namespace app {

class LineEditor : public TypedLines {
 public:
  // Takes the terminal's characters as UTF-8, as the program writes them.
  LineEditor();
  // Forgets the history and puts the character locale back.
  ~LineEditor() override;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  std::optional<std::string> Read(std::string_view prompt) override;

 private:
  std::string saved_locale_;  // the character locale before, "" for none
  std::string last_;          // the line that went into the history last
};

}  // namespace app
