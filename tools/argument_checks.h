#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands.h"

// Checks of the words a teacher types, each answering with a message that names the argument and
// says what is wrong, so that a mistake is never stored and never only reprints the usage.
namespace zunta::tool {

// True when a word asks for help ("--help" or "-h"), wherever it stands.
bool WantsHelp(const Args& args);

// Why a text given as Name (a pseudonym, a game identifier) would not come back from a store file
// as typed: empty, not UTF-8, holding a control character (a line break, a tab) or a character
// that Windows-1251 lacks; nullopt when it would. The character is named by its code point and,
// when it can be shown, itself: "NICK holds U+00E9 «é» ...".
std::optional<std::string> StoredTextProblem(std::string_view Name, std::string_view text);

// A whole decimal number from Min to Max that a command-line word should be.
struct NumberArgument {
  std::string_view Name;  // as the usage names it: "GRADE"
  int64_t Min = 0;
  int64_t Max = 0;
  const char* Meaning = "";  // what the number is, for the message (English, translated when
                             // shown): "a grade is 2 to 6"
};

// The value of text as the argument, or nullopt with problem set to a message that names the
// argument and says what is wrong: not a number, a fraction, below Min, above Max.
std::optional<int64_t> ReadNumber(const NumberArgument& argument, std::string_view text,
                                  std::string& problem);

}  // namespace zunta::tool
