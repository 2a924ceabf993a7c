#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The layout of a game file (index.vlk), described in prose in README.md beside this header.
// All numbers are little-endian.
namespace zunta {

// The first 27 bytes: the format text with its terminating zero byte.
inline constexpr std::string_view kGameFormatText{"2008 Quarn ZUNTA Data File\0", 27};
// The byte at offset 27.
inline constexpr uint8_t kGameFileVersion = 1;
inline constexpr size_t kGameVersionOffset = 27;
inline constexpr size_t kGameTimeOffset = 28;
inline constexpr size_t kGameIdOffset = 32;
inline constexpr size_t kGameIdSize = 32;
// Where the texts array begins.
inline constexpr size_t kGameHeaderSize = 64;

// Type tags of the two arrays and of the elements of an array of variants.
inline constexpr uint16_t kArrayOfTexts = 0x2008;
inline constexpr uint16_t kArrayOfVariants = 0x200C;
inline constexpr uint16_t kVariantEmpty = 0x0000;
inline constexpr uint16_t kVariantText = 0x0008;

// The longest text an element can describe with its 2-byte length.
inline constexpr size_t kMaxStoredTextBytes = 65535;

// A UTF-8 text as an element stores it: Windows-1251 bytes ('?' for what the code page lacks),
// scrambled.
std::string EncodeStoredText(std::string_view Utf8);

// The UTF-8 text of an element's stored bytes: unscrambled, then read as Windows-1251. Gives the
// same as FromCodePage(UnscrambleText(Stored)), by table, since the scan decodes every text of
// every game.
std::string DecodeStoredText(std::string_view Stored);
// The same into Out, reusing its storage.
void DecodeStoredText(std::string_view Stored, std::string& Out);

// Windows-1251 bytes that are not scrambled (the identifier) as UTF-8, by the same table.
std::string DecodePlainText(std::string_view Bytes);
void DecodePlainText(std::string_view Bytes, std::string& Out);

}  // namespace zunta
