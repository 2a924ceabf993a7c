// Letters and case through ICU's character properties and root-locale case mapping.
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "core/text/character_class.h"

namespace zunta {

bool IsLetterOrDigit(int32_t point) {
  // A negative point is no character, so the answer is false without asking ICU.
  return point >= 0 && u_isalnum(point);
}

bool IsLowerCase(int32_t point) {
  return point >= 0 && u_islower(point);
}

namespace {

// Malformed UTF-8 becomes U+FFFD here, so a text can grow: one stray byte comes back as three.
icu::UnicodeString Unicode(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string UpperCase(std::string_view utf8) {
  icu::UnicodeString text = Unicode(utf8);
  // The root locale keeps "i" to "I" even on a Turkish system; the full mapping can change the
  // length, as "ß" becomes "SS".
  return Utf8(text.toUpper(icu::Locale::getRoot()));
}

std::string LowerCase(std::string_view utf8) {
  icu::UnicodeString text = Unicode(utf8);
  return Utf8(text.toLower(icu::Locale::getRoot()));
}

}  // namespace zunta
