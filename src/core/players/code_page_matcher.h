#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/text/little_endian.h"

namespace zunta {

// A text prepared for comparing with many code-page texts of a store file without regard to
// letter case: Matches(bytes) answers SameText(Text(), FromCodePage(bytes)). Where both texts
// consist of plain characters (printable ASCII and the Cyrillic letters) it compares the bytes
// through a table that the collator itself fills once; any other text goes to the collator.
class CodePageMatcher {
 public:
  // The text as a store would write it: converted to the code page ('?' for characters it
  // lacks), so that a text matches what was stored for it.
  explicit CodePageMatcher(std::string_view utf8);

  // Inline: the results store asks it for every record of a list.
  bool Matches(std::string_view codePageBytes) const;
  // Matches for a text whose eight bytes before its end may be read, whatever they hold (a text
  // of a store's record, which the record's head precedes): the common answer comes from one
  // word however short the text.
  bool MatchesInRecord(std::string_view codePageBytes) const;
  // True when the common case shows at once, from the eight bytes before the end of a record's
  // text (as MatchesInRecord reads them), that the text does not match; false when it may.
  // Never calls anything: a walk over a list asks it of every record.
  bool Excludes(std::string_view codePageBytes) const {
    return ExcludesEnding(
        codePageBytes.size(),
        little_endian::Load<uint64_t>(codePageBytes.data() + codePageBytes.size() - 8));
  }

  // The text after the trip through the code page, in UTF-8.
  const std::string& Text() const { return text_; }
  // The text's code-page bytes.
  const std::string& Bytes() const { return bytes_; }

 private:
  // Matches, given the eight bytes that end where the text ends (those before a shorter text
  // may hold anything).
  bool MatchesEnding(std::string_view codePageBytes, uint64_t ending) const {
    return !ExcludesEnding(codePageBytes.size(), ending) && MatchesWholly(codePageBytes);
  }
  bool ExcludesEnding(size_t size, uint64_t ending) const;
  // Matches, all of it.
  bool MatchesWholly(std::string_view codePageBytes) const;
  bool MatchesByCollator(std::string_view codePageBytes) const;

  std::string bytes_;
  std::string text_;
  // The class of every byte, 0 for a byte that is not plain; filled once for the program.
  const uint8_t* table_;
  // One class number a byte when every byte of the text is plain, else empty.
  std::string classes_;
  // The text's last eight bytes (fewer when it is shorter) as a word that ends where the text
  // ends, with only the bits that every byte of the same class has in that place (the case bit
  // of a letter is not one of them); and, in endingFixed_, those bits. Both zero when the text
  // is not plain, so that only MatchesWholly answers.
  uint64_t ending_ = 0;
  uint64_t endingFixed_ = 0;
  // Bit 7 of every byte of the word before a text shorter than eight bytes.
  uint64_t outside_ = 0;
  // Every byte of the text is plain (also when it is empty).
  bool plain_ = false;
};

inline bool CodePageMatcher::Matches(std::string_view codePageBytes) const {
  const size_t size = codePageBytes.size();
  if (size >= 8) {
    return MatchesEnding(codePageBytes,
                         little_endian::Load<uint64_t>(codePageBytes.data() + size - 8));
  }
  uint64_t ending = 0;
  for (size_t i = 0; i < size; ++i) {
    ending |= uint64_t{static_cast<unsigned char>(codePageBytes[i])} << (8 * (8 - size + i));
  }
  return MatchesEnding(codePageBytes, ending);
}

inline bool CodePageMatcher::MatchesInRecord(std::string_view codePageBytes) const {
  return MatchesEnding(codePageBytes, little_endian::Load<uint64_t>(codePageBytes.data() +
                                                                    codePageBytes.size() - 8));
}

namespace code_page_detail {

inline constexpr uint64_t kHigh = 0x8080808080808080u;
inline constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
inline constexpr uint64_t kOnes = 0x0101010101010101u;

// Bit 7 of each byte of the result is set where that byte of `word` is printable ASCII or a
// Cyrillic letter from А on: plain bytes all, but Ё and ё, which are left to the careful test.
inline uint64_t SurelyPlainBytes(uint64_t word) {
  const uint64_t high = word & kHigh;
  const uint64_t letters = high & (word << 1);
  const uint64_t low = word & kLow7;
  // Below 0x80: at least 0x20 (adding 0x60 reaches bit 7), and not 0x7F (adding 1 does).
  const uint64_t printable = (low + kOnes * 0x60) & ~(low + kOnes) & ~high & kHigh;
  return letters | printable;
}

}  // namespace code_page_detail

inline bool CodePageMatcher::ExcludesEnding(size_t size, uint64_t ending) const {
  using namespace code_page_detail;
  if (size == bytes_.size()) {
    // A text of the same length whose last bytes are all plain and one of them is not of the
    // class of the text's byte in its place. Plain characters weigh one at a time, so the last
    // characters' weights stand in the same places, whatever comes before.
    return (ending & endingFixed_) != ending_ && (SurelyPlainBytes(ending) | outside_) == kHigh;
  }
  // A short text of another length differs when all its bytes are plain.
  const uint64_t outside = size >= 8 ? 0 : kHigh >> (8 * size);
  return plain_ && size <= 8 && (SurelyPlainBytes(ending) | outside) == kHigh;
}

}  // namespace zunta
