#pragma once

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

  bool Matches(std::string_view codePageBytes) const;

  // The text after the trip through the code page, in UTF-8.
  const std::string& Text() const { return text_; }
  // The text's code-page bytes.
  const std::string& Bytes() const { return bytes_; }

 private:
  bool MatchesByCollator(std::string_view codePageBytes) const;

  std::string bytes_;
  std::string text_;
  // One class number a byte when every byte of the text is plain, else empty.
  std::string classes_;
};

}  // namespace zunta
