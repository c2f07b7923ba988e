// Small helpers for printing the system's texts at a terminal.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// `text` without blanks, tabs and carriage returns at either end.
std::string_view TrimBlanks(std::string_view text);

// The lines of a text whose lines end in "\r\n" or "\n"; a final line break
// makes no empty last line. "" has no lines.
std::vector<std::string_view> SplitLines(std::string_view text);

// Prints the first line of `text` where the output stands, and each further
// line on a line of its own after `indent`; ends with a line break.
void PrintIndented(std::ostream& out, std::string_view text, std::string_view indent);

// The text's width at a terminal: two columns for each East Asian wide
// character, one for any other.
size_t DisplayWidth(std::string_view text);

// `text` padded with blanks to `width` terminal columns.
std::string PadTo(std::string_view text, size_t width);

// `text` as a line of the session shows what was read or refused: at most
// kAbridgedLength characters, and a longer text cut there and followed by
// "……（共 N 字节）", so that a line of a megabyte is not printed whole.
inline constexpr size_t kAbridgedLength = 200;
std::string Abridged(std::string_view text);

// `text` as the terminal shows it, so that no stored text can steer the
// terminal: every control character (C0, DEL, C1) and every byte that
// starts no UTF-8 character is written as an escape: "\t", "\r", "\x1b"
// and "\u009b" for the control characters, "\xff" for the byte. Line
// breaks ("\n", "\r\n") stay, for the printing to lay out.
std::string ShownText(std::string_view text);

}  // namespace app
