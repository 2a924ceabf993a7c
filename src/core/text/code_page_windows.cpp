// The code page on Windows, through the system's own tables for code page 1251.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/text/code_page.h"
#include "core/text/utf8.h"

namespace zunta {

namespace {

constexpr UINT kCodePage = 1251;
constexpr int32_t kReplacement = 0xFFFD;

// The characters that Unicode calls default-ignorable and the code page has no byte for: meant
// to be invisible (joiners, direction marks, variation selectors), they are left out rather than
// shown as '?', as ICU's converters leave them out on the other systems.
bool IsIgnorable(int32_t point) {
  struct Range {
    int32_t first;
    int32_t last;
  };
  static constexpr Range kIgnorable[] = {
      {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
      {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
      {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
      {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const Range& range : kIgnorable) {
    if (point >= range.first && point <= range.last) return true;
  }
  return false;
}

// The system's reading of every byte, asked once and only read afterwards, so that conversions
// from several threads share it.
class ByteTexts {
 public:
  ByteTexts() {
    for (int byte = 0; byte < 256; ++byte) {
      const char in = static_cast<char>(byte);
      wchar_t wide = 0;
      const int length = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, &in, 1, &wide, 1);
      // The one byte the code page leaves undefined, 0x98, reads as the control character of
      // its own number, as ICU reads it, and is written back as that byte.
      AppendUtf8(length == 1 ? static_cast<int32_t>(wide) : kReplacement,
                 utf8_[static_cast<size_t>(byte)]);
    }
  }

  const std::string& Utf8(unsigned char byte) const { return utf8_[byte]; }

 private:
  std::array<std::string, 256> utf8_;
};

const ByteTexts& TheByteTexts() {
  static const ByteTexts texts;
  return texts;
}

// UTF-16 of a text for WideCharToMultiByte: a malformed sequence and a character beyond U+FFFF as
// U+FFFD (which has no byte, so it becomes '?'), the ignorable characters left out.
std::wstring WideForCodePage(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    int32_t point = NextCodePoint(utf8, i);
    if (point == kMalformedUtf8) point = kReplacement;
    if (IsIgnorable(point)) continue;
    // Beyond the Basic Multilingual Plane nothing has a byte, and the system would make a '?' of
    // each half of the surrogate pair: one U+FFFD makes the one '?' of the other systems.
    wide.push_back(static_cast<wchar_t>(point >= 0x10000 ? kReplacement : point));
  }
  return wide;
}

}  // namespace

std::string ToCodePage(std::string_view utf8) {
  const std::wstring wide = WideForCodePage(utf8);
  if (wide.empty()) return {};
  // Only the characters that have a byte of their own: no "best fit" (é written as e), which the
  // other systems would not read back the same. A character without one, a pair of surrogates
  // included, is one '?'.
  const int size = static_cast<int>(wide.size());
  std::string out(wide.size(), '\0');
  const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                         out.data(), size, "?", nullptr);
  if (length <= 0) return std::string(utf8.size(), '?');
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string FromCodePage(std::string_view bytes) {
  const ByteTexts& texts = TheByteTexts();
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char byte : bytes) out.append(texts.Utf8(static_cast<unsigned char>(byte)));
  return out;
}

}  // namespace zunta
