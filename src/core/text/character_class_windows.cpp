// Letters and case on Windows, from the system's character tables.
#include <windows.h>

#include "core/text/character_class.h"
#include "core/text/utf16.h"

namespace zunta {

namespace {

// The CT_CTYPE1 bits of a character; 0 for a malformed sequence and for the characters beyond
// the Basic Multilingual Plane, of which the tables tell nothing one unit at a time.
WORD TypeBits(int32_t point) {
  if (point < 0 || point > 0xFFFF) return 0;
  const auto unit = static_cast<wchar_t>(point);
  WORD type = 0;
  if (!GetStringTypeW(CT_CTYPE1, &unit, 1, &type)) return 0;
  return type;
}

// The text in the mapping `how` of the invariant locale, which no machine's settings change.
std::string Mapped(std::string_view utf8, DWORD how) {
  const std::wstring wide = ToUtf16(utf8);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = LCMapStringW(LOCALE_INVARIANT, how, wide.data(), size, nullptr, 0);
  if (length <= 0) return FromUtf16(wide);
  std::wstring mapped(static_cast<size_t>(length), L'\0');
  LCMapStringW(LOCALE_INVARIANT, how, wide.data(), size, mapped.data(), length);
  return FromUtf16(mapped);
}

}  // namespace

bool IsLetterOrDigit(int32_t point) {
  return (TypeBits(point) & (C1_ALPHA | C1_DIGIT)) != 0;
}

bool IsLowerCase(int32_t point) {
  return (TypeBits(point) & C1_LOWER) != 0;
}

std::string UpperCase(std::string_view utf8) {
  return Mapped(utf8, LCMAP_UPPERCASE);
}

std::string LowerCase(std::string_view utf8) {
  return Mapped(utf8, LCMAP_LOWERCASE);
}

}  // namespace zunta
