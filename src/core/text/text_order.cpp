#include "core/text/text_order.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <memory>

namespace zunta {

namespace {

// The root collation already orders scripts as digits, Latin, Cyrillic; the "ru" tailoring would
// move Cyrillic first, which is not the order of the shared files. Secondary strength keeps accents
// (Ё against Е) and drops case only. The collator is built once and only read afterwards; ICU's
// compare is safe to call from several threads on one const collator.
const icu::Collator* TheCollator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(
        icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !made) return std::unique_ptr<icu::Collator>();
    made->setStrength(icu::Collator::SECONDARY);
    return made;
  }();
  return collator.get();
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  const icu::Collator* collator = TheCollator();
  if (collator == nullptr) return a.compare(b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return a.compare(b);
  return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

bool SameText(std::string_view a, std::string_view b) {
  return CompareText(a, b) == 0;
}

bool SortsBefore(std::string_view a, std::string_view b) {
  return CompareText(a, b) < 0;
}

std::string TextKey(std::string_view text) {
  const icu::Collator* collator = TheCollator();
  if (collator == nullptr) return std::string(text);
  // The same conversion compareUTF8 makes: malformed bytes become U+FFFD.
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string key(64, '\0');
  int32_t length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()),
                                        static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(length));
    length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
  }
  if (length <= 0) return std::string(text);
  key.resize(static_cast<size_t>(length));
  return key;
}

}  // namespace zunta
