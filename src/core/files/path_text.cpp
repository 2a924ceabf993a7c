#include "core/files/path_text.h"

#if defined(_WIN32)
#include "core/text/utf16.h"
#endif

namespace zunta {

#if defined(_WIN32)

// Windows names are UTF-16. The library's own conversions (the char8_t constructor, u8string)
// throw on a malformed sequence or a lone surrogate, which a name from a damaged folder or a
// command line may hold; the program's converters replace it instead.
std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(ToUtf16(utf8));
}

std::string TextOf(const std::filesystem::path& path) {
  return FromUtf16(path.native());
}

#else

// POSIX names are bytes, and the program's texts are the bytes it hands over.
std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(utf8);
}

std::string TextOf(const std::filesystem::path& path) {
  return path.native();
}

#endif

}  // namespace zunta
