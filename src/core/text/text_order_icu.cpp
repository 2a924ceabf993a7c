// The order of texts through ICU's collator, in the order a Russian Windows gives (text_order.h).
#include "core/text/text_order.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdint>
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

// A hyphen or an apostrophe at a byte of a UTF-8 text: its weight among them (1 to 7, in the
// order of text_order.h) and its length in bytes; weight 0 for any other character. ICU's
// alternate=shifted cannot give this order: it shifts every punctuation mark and space alike, and
// at its last level a shifted mark sorts before the absence of one.
struct Mark {
  int weight = 0;
  size_t length = 1;
};

Mark MarkAt(std::string_view text, size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte == 0x27) return {1, 1};
  if (byte == 0x2D) return {3, 1};
  if (byte != 0xE2 || i + 2 >= text.size() || static_cast<unsigned char>(text[i + 1]) != 0x80) {
    return {};
  }
  switch (static_cast<unsigned char>(text[i + 2])) {
    case 0x99:  // ’
      return {2, 3};
    case 0x90:  // ‐
      return {4, 3};
    case 0x91:  // ‑
      return {5, 3};
    case 0x93:  // –
      return {6, 3};
    case 0x94:  // —
      return {7, 3};
    default:
      return {};
  }
}

bool MayBeginMark(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0x27 || byte == 0x2D || byte == 0xE2;
}

// Asked of every text compared, so it first only looks whether any byte could begin a mark, one
// table look-up a byte without a branch.
bool HasMarks(std::string_view text) {
  static constexpr std::array<uint8_t, 256> kMayBegin = [] {
    std::array<uint8_t, 256> table{};
    table[0x27] = table[0x2D] = table[0xE2] = 1;
    return table;
  }();
  uint8_t any = 0;
  for (const char c : text) any |= kMayBegin[static_cast<unsigned char>(c)];
  if (any == 0) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (MayBeginMark(text[i]) && MarkAt(text, i).weight != 0) return true;
  }
  return false;
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One hyphen or apostrophe of a text: how many other characters stand before it, and its weight;
// weight 0 past the last one.
struct PlacedMark {
  uint32_t position = 0;
  int weight = 0;
};

// Walks the marks of a text in order, counting the other characters on the way.
class MarkWalk {
 public:
  explicit MarkWalk(std::string_view text) : text_(text) {}

  PlacedMark Next() {
    while (next_ < text_.size()) {
      const Mark mark = MayBeginMark(text_[next_]) ? MarkAt(text_, next_) : Mark{};
      if (mark.weight != 0) {
        next_ += mark.length;
        return {characters_, mark.weight};
      }
      if (!IsContinuation(text_[next_])) ++characters_;
      ++next_;
    }
    return {};
  }

 private:
  std::string_view text_;
  size_t next_ = 0;
  uint32_t characters_ = 0;
};

int CompareMarks(std::string_view a, std::string_view b) {
  MarkWalk left(a);
  MarkWalk right(b);
  for (;;) {
    const PlacedMark x = left.Next();
    const PlacedMark y = right.Next();
    // The text whose marks end first sorts first.
    if (x.weight == 0 || y.weight == 0) return x.weight == y.weight ? 0 : (x.weight == 0 ? -1 : 1);
    if (x.position != y.position) return x.position < y.position ? -1 : 1;
    if (x.weight != y.weight) return x.weight < y.weight ? -1 : 1;
  }
}

// A text's bytes without its marks: on the stack for the lengths that pseudonyms and game
// identifiers have, since the stores compare many of them.
class Unmarked {
 public:
  explicit Unmarked(std::string_view text) {
    char* out = small_.data();
    if (text.size() > small_.size()) {
      large_.resize(text.size());
      out = large_.data();
    }
    size_t size = 0;
    for (size_t i = 0; i < text.size();) {
      const Mark mark = MayBeginMark(text[i]) ? MarkAt(text, i) : Mark{};
      if (mark.weight != 0) {
        i += mark.length;
      } else {
        out[size++] = text[i++];
      }
    }
    size_ = size;
    data_ = out;
  }
  Unmarked(const Unmarked&) = delete;
  Unmarked& operator=(const Unmarked&) = delete;

  std::string_view View() const { return {data_, size_}; }

 private:
  std::array<char, 128> small_;
  std::string large_;
  const char* data_ = nullptr;
  size_t size_ = 0;
};

int Collate(const icu::Collator& collator, std::string_view a, std::string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collator.compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                           icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

std::string SortKey(const icu::Collator& collator, std::string_view text) {
  // The same conversion compareUTF8 makes: malformed bytes become U+FFFD.
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string key(64, '\0');
  int32_t length = collator.getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()),
                                       static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(length));
    length = collator.getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
  }
  if (length <= 0) return std::string(text);
  key.resize(static_cast<size_t>(length));
  return key;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  const icu::Collator* collator = TheCollator();
  if (collator == nullptr) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  // Pseudonyms seldom hold a hyphen or an apostrophe: those without go to the collator as they are.
  if (!HasMarks(a) && !HasMarks(b)) return Collate(*collator, a, b);
  const int first = Collate(*collator, Unmarked(a).View(), Unmarked(b).View());
  return first != 0 ? first : CompareMarks(a, b);
}

std::string TextKey(std::string_view text) {
  const icu::Collator* collator = TheCollator();
  if (collator == nullptr) return std::string(text);
  if (!HasMarks(text)) return SortKey(*collator, text);
  // ICU's sort key ends in its only zero byte, so the fixed-width marks after it cannot run into
  // it: equal keys are equal texts and equal marks.
  std::string key = SortKey(*collator, Unmarked(text).View());
  MarkWalk marks(text);
  for (PlacedMark mark = marks.Next(); mark.weight != 0; mark = marks.Next()) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      key.push_back(static_cast<char>((mark.position >> shift) & 0xFF));
    }
    key.push_back(static_cast<char>(mark.weight));
  }
  return key;
}

}  // namespace zunta
