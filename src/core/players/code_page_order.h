#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zunta {

// A text prepared for asking of many code-page texts of a store file whether it sorts before
// them: SortsBefore(bytes) answers SortsBefore(Text(), FromCodePage(bytes)), the order of
// text_order.h. Where both texts begin with characters that the collator weighs one at a time and
// by their base letter alone (printable ASCII but the hyphen and the apostrophe, and the Cyrillic
// letters but Ё and ё), it compares their ranks in a table that the collator itself fills once,
// until the first difference; whatever else it meets before that goes to the collator.
class CodePageOrder {
 public:
  // The text as a store would write it: converted to the code page ('?' for characters it
  // lacks), as CodePageMatcher takes it.
  explicit CodePageOrder(std::string_view utf8);

  bool SortsBefore(std::string_view codePageBytes) const;

  // The text after the trip through the code page, in UTF-8.
  const std::string& Text() const { return text_; }

 private:
  bool SortsBeforeByCollator(std::string_view codePageBytes) const;

  std::string bytes_;
  std::string text_;
  // The rank of every byte, 0 for one that only the collator can weigh; filled once.
  const uint8_t* ranks_;
};

}  // namespace zunta
