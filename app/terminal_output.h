// The terminal's output, which nothing the program prints can steer.
//
// Every text written to it reaches the terminal as ShownText gives it
// (text_lines.h): line breaks stay, every other control character and every
// byte that starts no UTF-8 character arrives as an escape. So a text that
// someone stored (a report, a name, a typed filter value) shows its escape
// sequences and bells to the next user instead of running them. A UTF-8
// character split between two writes is held until its end comes.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace app {

class TerminalOutput : public std::ostream {
 public:
  // Writes to `terminal`'s buffer; flushing this stream flushes it.
  explicit TerminalOutput(std::ostream& terminal);
  // Writes what is held, escaped, and flushes.
  ~TerminalOutput() override;
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

 private:
  // The buffer that escapes what passes through it.
  class EscapingBuffer : public std::streambuf {
   public:
    explicit EscapingBuffer(std::streambuf* target) : target_(target) {}
    // Writes the held bytes escaped as they are.
    void Finish();

   protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type byte) override;
    int sync() override;

   private:
    // Writes `text` escaped to the target; false when it fails.
    bool Forward(const std::string& text);

    std::streambuf* target_;
    std::string held_;  // the start of a character (or a "\r") whose end may follow
  };

  EscapingBuffer buffer_;
};

}  // namespace app
