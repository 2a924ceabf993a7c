#pragma once

#include <string>
#include <string_view>

namespace zunta {

// Appends UTF-8 text to HTML or SVG markup as character data or an attribute value: the five
// characters with a meaning in markup become references, and control characters (which a
// pseudonym read from a Windows-1251 file can hold, and which markup may not) become U+FFFD.
void AppendEscaped(std::string& markup, std::string_view text);

// The first `limit` characters of UTF-8 text, with "…" in place of the rest when it is longer.
std::string Shortened(std::string_view text, size_t limit);

}  // namespace zunta
