#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zunta {

// What the checks of typed texts ask of their characters, as code points (NextCodePoint, utf8.h).
// A negative value, a malformed sequence's, has none of these properties. The letters and case
// come from ICU, or on Windows from the system's own character tables.

// A letter of any script, or a decimal digit.
bool IsLetterOrDigit(int32_t point);

// A lower-case letter: "а", "ё", "a", not "А" nor "1".
bool IsLowerCase(int32_t point);

// White space as Unicode counts it: tab to carriage return, the space, U+0085, the no-break
// spaces, the typographic spaces of U+2000 to U+200A, the line and paragraph separators and the
// ideographic space. A zero-width space is no white space.
bool IsWhiteSpace(int32_t point);

// A control character: U+0000 to U+001F and U+007F to U+009F.
bool IsControlCharacter(int32_t point);

// A UTF-8 text in upper or in lower case by the rules that hold in every language (Cyrillic and
// Latin alike, Ё with Е); a malformed sequence becomes U+FFFD.
std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);

}  // namespace zunta
