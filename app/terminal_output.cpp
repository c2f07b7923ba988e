#include "app/terminal_output.h"

#include "app/text_lines.h"

namespace app {

namespace {

// How many bytes at the end of `text` may begin a character that the next
// write completes: an unfinished UTF-8 sequence, or a "\r" that a "\n" may
// follow.
size_t OpenEnd(std::string_view text) {
  if (text.ends_with('\r')) return 1;
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const unsigned char byte = static_cast<unsigned char>(text[text.size() - back]);
    if (byte < 0x80) return 0;
    if (byte >= 0xC0) {
      const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      return length > back ? back : 0;
    }
  }
  return 0;
}

}  // namespace

TerminalOutput::TerminalOutput(std::ostream& terminal) : std::ostream(nullptr), buffer_(terminal.rdbuf()) {
  rdbuf(&buffer_);
}

TerminalOutput::~TerminalOutput() { buffer_.Finish(); }

void TerminalOutput::EscapingBuffer::Finish() {
  std::string held;
  held.swap(held_);
  if (!held.empty()) Forward(held);
  target_->pubsync();
}

bool TerminalOutput::EscapingBuffer::Forward(const std::string& text) {
  const std::string shown = ShownText(text);
  const auto size = static_cast<std::streamsize>(shown.size());
  return target_->sputn(shown.data(), size) == size;
}

std::streamsize TerminalOutput::EscapingBuffer::xsputn(const char* bytes, std::streamsize count) {
  std::string text;
  text.swap(held_);
  text.append(bytes, static_cast<size_t>(count));
  const size_t open = OpenEnd(text);
  held_ = text.substr(text.size() - open);
  text.resize(text.size() - open);
  return text.empty() || Forward(text) ? count : 0;
}

TerminalOutput::EscapingBuffer::int_type TerminalOutput::EscapingBuffer::overflow(int_type byte) {
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  const char c = traits_type::to_char_type(byte);
  return xsputn(&c, 1) == 1 ? byte : traits_type::eof();
}

int TerminalOutput::EscapingBuffer::sync() { return target_->pubsync(); }

}  // namespace app
