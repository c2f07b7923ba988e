// Where the person's actions come from: a person typing at a terminal, or
// the lines of an actions file (or of standard input when it is no
// terminal).
//
// At a terminal each line is asked for with a prompt, and a password is
// read without echo. With the terminal's typed lines (TypedLines, as the
// line editor gives them) a line is read through them, so that a person can
// edit it and take an earlier one again; a password never goes through them.
// From a file, a byte-order mark at its start is skipped, blank lines and
// lines whose first character other than a blank is '#' are skipped, and
// every line taken is printed after its prompt (a long one abridged,
// text_lines.h), so that the output reads as the person's session; a
// password line is never printed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/secret.h"

namespace app {

// The lines a person types at a terminal, each asked for with a prompt.
class TypedLines {
 public:
  virtual ~TypedLines() = default;
  // The next line typed after `prompt`, without its line break; nullopt at
  // the end of the input.
  virtual std::optional<std::string> Read(std::string_view prompt) = 0;
};

class ActionInput {
 public:
  // Lines from `in`, prompts and echoes to `out`. `terminal`: a person
  // types at the terminal on standard input (prompts, no echo of
  // passwords); else `in` is an actions file. `typed`, at a terminal: the
  // lines other than passwords are read through it instead of from `in`;
  // it must outlive the input.
  ActionInput(std::istream& in, std::ostream& out, bool terminal, TypedLines* typed = nullptr)
      : in_(in), out_(out), terminal_(terminal), typed_(terminal ? typed : nullptr) {}

  // The next line, blanks at both ends removed; nullopt at the end of the
  // input. At a terminal an empty line is answered as typed (""), and the
  // end of the input (Ctrl-D) ends only that read: the next one waits for
  // the person again. From a file blank and comment lines are skipped.
  std::optional<std::string> ReadLine(std::string_view prompt);
  // The next line as a password: not echoed, not trimmed; nullopt at the
  // end of the input.
  std::optional<Secret> ReadPassword(std::string_view prompt);

  bool terminal() const { return terminal_; }
  // The number of the line last read from the input (1 for the first).
  int line_number() const { return line_number_; }
  // How many reads have met the end of the input.
  int ends() const { return ends_; }

 private:
  // Reads one raw line; false at the end of the input.
  bool NextLine(std::string* line);

  std::istream& in_;
  std::ostream& out_;
  bool terminal_;
  TypedLines* typed_;  // nullptr: lines are read from in_
  int line_number_ = 0;
  int ends_ = 0;
};

}  // namespace app
