#pragma once

#include <string>
#include <string_view>

namespace zunta {

// Windows only: the system's calls take UTF-16 texts (wchar_t there is 16 bits), the program
// keeps UTF-8. These two convert at the boundary and never fail.

// UTF-16 of a UTF-8 text; a malformed sequence becomes U+FFFD.
std::wstring ToUtf16(std::string_view utf8);

// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string FromUtf16(std::wstring_view utf16);

}  // namespace zunta
