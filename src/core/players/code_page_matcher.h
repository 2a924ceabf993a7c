#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
  bool MatchesByCollator(std::string_view codePageBytes) const;

  std::string bytes_;
  std::string text_;
  // The class of every byte, 0 for a byte that is not plain; filled once for the program.
  const uint8_t* table_;
  // One class number a byte when every byte of the text is plain, else empty.
  std::string classes_;
};

inline bool CodePageMatcher::Matches(std::string_view codePageBytes) const {
  if (classes_.empty() && !bytes_.empty()) return MatchesByCollator(codePageBytes);
  const uint8_t* const table = table_;
  const char* const bytes = codePageBytes.data();
  size_t i = codePageBytes.size();
  if (i == bytes_.size()) {
    // From the end: the texts of a list mostly differ there (counters, the digits before an
    // identifier's closing brace), and equal bytes, being equal classes, are stepped over a word
    // at a time.
    while (i >= 8 && std::memcmp(bytes + i - 8, bytes_.data() + i - 8, 8) == 0) i -= 8;
    while (i > 0) {
      --i;
      if (bytes[i] == bytes_[i]) continue;
      const uint8_t number = table[static_cast<unsigned char>(bytes[i])];
      // A byte that is not plain may be ignorable or weigh like several: only the collator knows.
      if (number == 0) return MatchesByCollator(codePageBytes);
      // The plain characters behind this one fix where it stands in the collator's weights, so a
      // different class decides, whatever comes before.
      if (number != static_cast<uint8_t>(classes_[i])) return false;
    }
    return true;
  }
  // Different lengths differ unless some byte is not plain.
  for (const char byte : codePageBytes) {
    if (table[static_cast<unsigned char>(byte)] == 0) return MatchesByCollator(codePageBytes);
  }
  return false;
}

}  // namespace zunta
