#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The fixed parts shared by the players file and the results file (see README.md here).
namespace zunta::store_layout {

// "2007 Quarn KLUV Data File", CR, LF, NUL, NUL.
inline constexpr std::string_view kMagic{"2007 Quarn KLUV Data File\r\n\0\0", 29};
// The players file's current pseudonym.
inline constexpr size_t kCurrentOffset = 30;
// The list of either file.
inline constexpr size_t kListOffset = 64;

// True when the bytes begin with the magic.
inline bool HasMagic(std::string_view bytes) {
  return bytes.substr(0, kMagic.size()) == kMagic;
}

// The first 64 bytes of a new file: the magic, then zeros.
inline std::string NewFileHeader() {
  std::string header(kMagic);
  header.resize(kListOffset, '\0');
  return header;
}

}  // namespace zunta::store_layout
