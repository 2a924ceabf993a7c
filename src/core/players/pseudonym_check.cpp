#include "core/players/pseudonym_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/text/code_page.h"
#include "core/text/utf8.h"

namespace zunta {

namespace {

bool IsControl(int32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string Utf8Of(int32_t c) {
  std::string bytes;
  AppendUtf8(c, bytes);
  return bytes;
}

// A character the code page holds comes back unchanged from a trip through it; any other turns
// into '?' (or, for the byte the code page leaves undefined, into U+FFFD).
bool InCodePage(const std::string& character) {
  return !character.empty() && FromCodePage(ToCodePage(character)) == character;
}

std::string CodePoint(int32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::optional<std::string> PseudonymProblem(std::string_view nick) {
  size_t at = 0;
  while (at < nick.size()) {
    int32_t c = NextCodePoint(nick, at);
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
