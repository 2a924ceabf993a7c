/*
 * Prepares UTF-8 text for markup, one function escaping it and the other cutting it to a length.
 */
#include "core/report/html_text.h"

namespace zunta {

void AppendEscaped(std::string& markup, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        markup += "&amp;";
        break;
      case '<':
        markup += "&lt;";
        break;
      case '>':
        markup += "&gt;";
        break;
      case '"':
        markup += "&quot;";
        break;
      case '\'':
        markup += "&#39;";
        break;
      default:
        // Without the cast, bytes of multi-byte characters could be negative and count as control
        // characters. Line breaks are replaced too; only the tab stays.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
          markup += "\xEF\xBF\xBD";
        } else {
          markup += c;
        }
    }
  }
}

std::string Shortened(std::string_view text, size_t limit) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a sequence starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cuts only when one more character starts: "абв" with limit 2 gives "аб…", with limit 3 it
    // stays whole.
    if (characters == limit) return std::string(text.substr(0, i)) + "…";
    ++characters;
  }
  return std::string(text);
}

}  // namespace zunta
