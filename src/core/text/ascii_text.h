#pragma once

#include <string_view>
#include <vector>

// The few rules of plain ASCII that the settings file, the game sources and the game file share:
// which bytes are blanks, letter case of the Latin letters, and parts separated by CR LF. Every
// rule works on bytes, so it holds in UTF-8 and in the code page alike.
namespace zunta {

// A space or a tab: the blanks that names and values lose at their ends.
constexpr bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t';
}

// text without the blanks at its ends, or at its end only.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal but for the letter case of A to Z.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The pieces of text between its CR LF pairs: an empty piece between two pairs, or after a
// closing one, counts; an empty text has none.
std::vector<std::string_view> SplitAtCrLf(std::string_view text);

}  // namespace zunta
