#include "app/action_input.h"

#include <termios.h>
#include <unistd.h>

#include <istream>
#include <ostream>

#include "app/text_lines.h"

namespace app {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Switches the terminal's echo off for as long as it lives.
class EchoOff {
 public:
  EchoOff() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

}  // namespace

bool ActionInput::NextLine(std::string* line) {
  if (!std::getline(in_, *line)) return false;
  ++line_number_;
  // A file saved with a byte-order mark: the mark is not the first command.
  if (line_number_ == 1 && !terminal_ && line->starts_with(kByteOrderMark)) line->erase(0, kByteOrderMark.size());
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

std::optional<std::string> ActionInput::ReadLine(std::string_view prompt) {
  if (typed_ != nullptr) {
    out_ << std::flush;  // what the session printed stands before the prompt
    std::optional<std::string> line = typed_->Read(prompt);
    if (!line) {
      out_ << "\n";
      ++ends_;
      return std::nullopt;
    }
    ++line_number_;
    return std::string(Trimmed(*line));
  }
  out_ << prompt << std::flush;
  if (terminal_) in_.clear();  // a Ctrl-D typed before ended one read only
  std::string line;
  while (NextLine(&line)) {
    const std::string_view content = Trimmed(line);
    if (terminal_) return std::string(content);
    if (content.empty() || content.front() == '#') continue;
    out_ << Abridged(content) << "\n";
    return std::string(content);
  }
  out_ << "\n";
  ++ends_;
  return std::nullopt;
}

std::optional<Secret> ActionInput::ReadPassword(std::string_view prompt) {
  Secret password;
  std::string line;
  bool read = false;
  if (terminal_) {
    // Echo goes off before the prompt shows: a password typed as soon as
    // the prompt appears is never echoed.
    EchoOff quiet;
    out_ << prompt << std::flush;
    in_.clear();  // a Ctrl-D typed before ended one read only
    read = NextLine(&line);
  } else {
    out_ << prompt << std::flush;
    while ((read = NextLine(&line))) {
      const std::string_view content = Trimmed(line);
      if (!content.empty() && content.front() != '#') break;
    }
  }
  out_ << "\n";
  if (read) password = Secret(std::move(line));
  WipeText(line);
  if (!read) return std::nullopt;
  return password;
}

}  // namespace app
