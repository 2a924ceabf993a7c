#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zunta {

// UTF-8 read and written one character at a time, the same way on every system.

// What NextCodePoint gives for a malformed sequence: no character.
inline constexpr int32_t kMalformedUtf8 = -1;

// The code point of the character that begins at byte `at` of a UTF-8 text (`at` below its size),
// and `at` moved past it. A malformed sequence gives kMalformedUtf8 and is passed as far as a
// well-formed sequence could begin so (at least one byte), as ICU's converters read UTF-8: a
// text holds as many characters on every system.
int32_t NextCodePoint(std::string_view text, size_t& at);

// Appends the UTF-8 of a code point. A negative value, a surrogate or a value beyond U+10FFFF is
// no character: nothing is appended, and the answer is false.
bool AppendUtf8(int32_t point, std::string& out);

// The number of bytes of a code point in UTF-8, 1 to 4; 0 for what AppendUtf8 refuses.
size_t Utf8Length(int32_t point);

}  // namespace zunta
