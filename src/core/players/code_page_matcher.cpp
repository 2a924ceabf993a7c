#include "core/players/code_page_matcher.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/text/code_page.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

// Plain bytes stand for characters that the collator weighs one at a time: each has one primary
// weight, none is ignorable, none combines with a neighbour. For texts made only of them, two
// texts are the same exactly when they have the same length and the same class byte for byte.
bool IsPlain(unsigned char byte) {
  return (byte >= 0x20 && byte <= 0x7E) || byte == 0xA8 || byte == 0xB8 || byte >= 0xC0;
}

// Class 0 marks a byte that is not plain.
using FoldTable = std::array<uint8_t, 256>;

FoldTable BuildFoldTable() {
  FoldTable table{};
  std::vector<std::pair<std::string, uint8_t>> representatives;
  uint8_t next = 1;
  for (int byte = 0; byte < 256; ++byte) {
    if (!IsPlain(static_cast<unsigned char>(byte))) continue;
    const std::string character = FromCodePage(std::string(1, static_cast<char>(byte)));
    uint8_t found = 0;
    for (const auto& [text, number] : representatives) {
      if (SameText(character, text)) {
        found = number;
        break;
      }
    }
    if (found == 0) {
      found = next++;
      representatives.emplace_back(character, found);
    }
    table[static_cast<size_t>(byte)] = found;
  }
  return table;
}

// Filled once from the collator and only read afterwards.
const FoldTable& TheFoldTable() {
  static const FoldTable table = BuildFoldTable();
  return table;
}

}  // namespace

CodePageMatcher::CodePageMatcher(std::string_view utf8)
    : bytes_(ToCodePage(utf8)), text_(FromCodePage(bytes_)), table_(TheFoldTable().data()) {
  const uint8_t* const table = table_;
  std::string classes;
  classes.reserve(bytes_.size());
  for (const char byte : bytes_) {
    const uint8_t number = table[static_cast<unsigned char>(byte)];
    if (number == 0) return;
    classes.push_back(static_cast<char>(number));
  }
  classes_ = std::move(classes);
}

bool CodePageMatcher::MatchesByCollator(std::string_view codePageBytes) const {
  return SameText(text_, FromCodePage(codePageBytes));
}

}  // namespace zunta
