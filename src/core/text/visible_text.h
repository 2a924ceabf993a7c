#pragma once

#include <string>
#include <string_view>

namespace zunta {

// UTF-8 text made safe to hand to a terminal, a spreadsheet or a line-based file: every control
// character but the tab (U+0000 to U+001F, U+007F and U+0080 to U+009F, which a pseudonym read
// from a Windows-1251 file can hold) becomes U+FFFD, and so does every byte that begins no
// well-formed UTF-8 sequence. Everything else is kept byte for byte.
std::string VisibleText(std::string_view text);

// True when VisibleText would change nothing.
bool IsVisibleText(std::string_view text);

// True when a spreadsheet could take the text of a CSV field for a formula: its first character
// that is not a blank (space, tab, carriage return, line feed) is one of = + - @, or it begins
// with a tab, a carriage return or a line feed. Writers put an apostrophe before such a text, which
// the spreadsheet then shows as text.
bool LooksLikeFormula(std::string_view text);

}  // namespace zunta
