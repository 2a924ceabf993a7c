#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zunta {

// The byte substitution that keeps the texts of a game file out of plain sight. It is one fixed
// pairing of the 256 byte values (no byte maps to itself, 0x00 included), so it is its own inverse
// and the same routine scrambles and unscrambles. Changing the table would make every existing
// game file unreadable. The substitution works on Windows-1251 bytes, never on UTF-8.

// The image of one byte under the substitution.
uint8_t ScrambleByte(uint8_t Byte);

// Code-page bytes in, the same number of scrambled bytes out. "" gives "".
std::string ScrambleText(std::string_view Text);

// The inverse of ScrambleText, which is ScrambleText itself.
std::string UnscrambleText(std::string_view Text);

}  // namespace zunta
