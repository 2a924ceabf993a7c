#pragma once

#include <string>
#include <string_view>

namespace zunta {

// Every file of the program holds single-byte Windows-1251 text; inside the program text is UTF-8.
// These two are the only crossing points, and both never fail. Both work from tables made once
// (from ICU's converter, or on Windows from the system's code page 1251), so they are safe to call
// from several threads at once, and both give the same bytes on every system.

// UTF-8 to Windows-1251. A character that has no byte in the code page, and a malformed UTF-8
// sequence, become '?'; an invisible one without a byte (a zero-width joiner, a variation
// selector) is left out.
std::string ToCodePage(std::string_view utf8);

// Windows-1251 to UTF-8. Byte 0x98, the one byte the code page leaves undefined, becomes the
// control character U+0098, which ToCodePage writes back as 0x98.
std::string FromCodePage(std::string_view bytes);

}  // namespace zunta
