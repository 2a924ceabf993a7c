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

  // The text after the trip through the code page, in UTF-8.
  const std::string& Text() const { return text_; }
  // The text's code-page bytes.
  const std::string& Bytes() const { return bytes_; }

 private:
  // Matches, all of it.
  bool MatchesWholly(std::string_view codePageBytes) const;
  bool MatchesByCollator(std::string_view codePageBytes) const;

  std::string bytes_;
  std::string text_;
  // The class of every byte, 0 for a byte that is not plain; filled once for the program.
  const uint8_t* table_;
  // One class number a byte when every byte of the text is plain, else empty.
  std::string classes_;
};

inline bool CodePageMatcher::Matches(std::string_view codePageBytes) const {
  // The common answer inline: a text of the same length whose last differing byte is another
  // plain character. The texts of a list mostly differ there (counters, the digits before an
  // identifier's closing brace), and the plain characters behind that byte fix where it stands
  // in the collator's weights, so a different class decides, whatever comes before.
  const size_t size = codePageBytes.size();
  if (size == bytes_.size() && size >= 8 && !classes_.empty()) {
    const uint64_t differ = little_endian::Load<uint64_t>(codePageBytes.data() + size - 8) ^
                            little_endian::Load<uint64_t>(bytes_.data() + size - 8);
    if (differ != 0) {
      const size_t at = size - 8 + static_cast<size_t>(63 - std::countl_zero(differ)) / 8;
      const uint8_t number = table_[static_cast<unsigned char>(codePageBytes[at])];
      if (number != 0 && number != static_cast<uint8_t>(classes_[at])) return false;
    }
  }
  return MatchesWholly(codePageBytes);
}

}  // namespace zunta
