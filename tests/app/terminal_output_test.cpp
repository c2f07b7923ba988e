// The terminal's escaping output on its own: texts written to it in pieces,
// as the streams hand them over.
#include "app/terminal_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the table: the pieces in writes go to a single output in order, and shown is
// everything the terminal holds once that output is gone.
struct WriteCase {
  const char* name;
  std::vector<std::string> writes;
  std::string shown;
};

// Some literals are split because a hex escape takes every hex digit after it: "\x9b31m" would run
// 31 into the escape, while "\x9b" "31m" keeps the byte and the text apart.
const WriteCase kWriteCases[] = {
    {"Chinese passes untouched", {"护理质量", "：合格\n"}, "护理质量：合格\n"},
    {"escape sequence and bell", {"\x1b[2J\a清屏"}, "\\x1b[2J\\x07清屏"},
    {"C1 control", {"\xc2\x9b" "31m"}, "\\u009b31m"},
    {"tab, DEL and a lone carriage return", {"a\tb\x7f" "c\rd"}, "a\\tb\\x7fc\\rd"},
    {"a character split between writes", {"\xe6\x8a", "\xa4理"}, "护理"},
    {"a C1 control split between writes", {"\xc2", "\x9b"}, "\\u009b"},
    {"a line break split between writes", {"第一行\r", "\n第二行"}, "第一行\r\n第二行"},
    {"a carriage return that no line break follows", {"a\r", "b"}, "a\\rb"},
    {"bytes that start no character", {"\xff\xfe"}, "\\xff\\xfe"},
    {"a character the output ends in the middle of", {"好\xe5\xa5"}, "好\\xe5\\xa5"},
};

TEST(TerminalOutputTest, EveryControlCharacterArrivesEscaped) {
  for (const WriteCase& c : kWriteCases) {
    std::ostringstream terminal;
    {
      // The block destroys out before the comparison, so the expected text includes what only the
      // end settles, such as the unfinished \xe5\xa5 in the last row.
      app::TerminalOutput out(terminal);
      for (const std::string& write : c.writes) out.write(write.data(), static_cast<std::streamsize>(write.size()));
    }
    EXPECT_EQ(terminal.str(), c.shown) << c.name;
  }
}

TEST(TerminalOutputTest, ByteByByteWritesAreEscapedAsWholeTexts) {
  std::ostringstream terminal;
  {
    app::TerminalOutput out(terminal);
    for (char byte : std::string("护\x1b[0m士\xc2\x85\n")) out.put(byte);
  }
  EXPECT_EQ(terminal.str(), "护\\x1b[0m士\\u0085\n");
}

TEST(TerminalOutputTest, AFlushHandsOverWhatIsWritten) {
  std::ostringstream terminal;
  app::TerminalOutput out(terminal);
  // out is still alive at the comparison, so the text must arrive through the flush, not the
  // destructor.
  out << "命令> " << std::flush;
  EXPECT_EQ(terminal.str(), "命令> ");
  EXPECT_TRUE(out.good());
}

}  // namespace
