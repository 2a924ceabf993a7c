/*
 * Walks UTF-8 text one character at a time and sorts each into kept or replaced; the cleaning
 * function and the yes-or-no test share that walk, so they cannot disagree. The formula test is
 * separate and looks at bytes.
 */
#include "core/text/visible_text.h"

#include <cstdint>

#include "core/text/utf8.h"

namespace zunta {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Takes decoded code points, not bytes: the trailing bytes of Cyrillic letters also fall in 0x80
// to 0x9F and must not match.
bool IsControl(int32_t point) {
  return (point < 0x20 && point != '\t') || (point >= 0x7F && point <= 0x9F);
}

// Calls keep(begin, length) for each character kept and replace() for each one replaced.
template <typename Keep, typename Replace>
void Walk(std::string_view text, Keep&& keep, Replace&& replace) {
  // NextCodePoint moves at least one byte even on malformed input, so the loop ends.
  for (size_t next = 0; next < text.size();) {
    const size_t start = next;
    const int32_t point = NextCodePoint(text, next);
    if (point < 0 || IsControl(point)) {
      replace();
    } else {
      keep(start, next - start);
    }
  }
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  Walk(
      text, [&](size_t begin, size_t size) { visible.append(text.substr(begin, size)); },
      [&] { visible.append(kReplacement); });
  return visible;
}

bool IsVisibleText(std::string_view text) {
  bool visible = true;
  Walk(
      text, [](size_t, size_t) {}, [&] { visible = false; });
  return visible;
}

bool LooksLikeFormula(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '\t' || text.front() == '\r' || text.front() == '\n') return true;
  // " =1" is caught at its second character, "a=1" is not; spaces alone find nothing and give
  // false.
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos &&
         std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

}  // namespace zunta
