#include "core/players/pseudonym_check.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/text/code_page.h"

namespace zunta {

namespace {

bool IsControl(UChar32 c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string Utf8Of(UChar32 c) {
  char bytes[U8_MAX_LENGTH];
  int32_t length = 0;
  UBool failed = false;
  U8_APPEND(bytes, length, U8_MAX_LENGTH, c, failed);
  if (failed) return {};
  return std::string(bytes, static_cast<size_t>(length));
}

// A character the code page holds comes back unchanged from a trip through it; any other turns
// into '?' (or, for the byte the code page leaves undefined, into U+FFFD).
bool InCodePage(const std::string& character) {
  return !character.empty() && FromCodePage(ToCodePage(character)) == character;
}

std::string CodePoint(UChar32 c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::optional<std::string> PseudonymProblem(std::string_view nick) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(nick.data());
  // The dialog's text box holds at most 16 characters; ICU's offsets are 32-bit.
  const auto length = static_cast<int32_t>(std::min<size_t>(nick.size(), INT32_MAX));
  int32_t at = 0;
  while (at < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    if (c < 0) c = 0xFFFD;
    if (IsControl(c)) {
      return "Управляющий символ " + CodePoint(c) + " нельзя сохранить в файле игроков";
    }
    const std::string character = Utf8Of(c);
    if (!InCodePage(character)) {
      return "Символ «" + character + "» (" + CodePoint(c) + ") нельзя сохранить в файле игроков";
    }
  }
  return std::nullopt;
}

}  // namespace zunta
