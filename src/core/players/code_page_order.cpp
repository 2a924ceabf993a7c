#include "core/players/code_page_order.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/text/code_page.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

using RankTable = std::array<uint8_t, 256>;

std::string Character(int byte) {
  return FromCodePage(std::string(1, static_cast<char>(byte)));
}

// Bytes that may have a rank: each stands for one character that the collator weighs alone, with
// one weight of its own and no accent. The hyphen and the apostrophe weigh only on a tie (see
// text_order.h); Ё and ё differ from Е by an accent, which only decides after every letter.
bool MayRank(int byte) {
  if (byte == '\'' || byte == '-') return false;
  return (byte >= 0x20 && byte <= 0x7E) || byte >= 0xC0;
}

// Ranks in the collator's order, equal for the same character in either case. A byte keeps its
// rank only where the collator shows that the ranks decide at the first difference: two bytes of
// neighbouring ranks must order two texts as they order themselves, even when what follows them
// orders the other way. A byte that fails it is left to the collator.
RankTable BuildRankTable() {
  std::vector<int> bytes;
  for (int byte = 0; byte < 256; ++byte) {
    if (MayRank(byte)) bytes.push_back(byte);
  }
  std::stable_sort(bytes.begin(), bytes.end(),
                   [](int a, int b) { return zunta::SortsBefore(Character(a), Character(b)); });
  RankTable table{};
  uint8_t rank = 0;
  int previous = -1;
  // The last and the first characters that may follow, in the collator's order.
  const std::string last = Character(bytes.back());
  const std::string first = Character(bytes.front());
  for (const int byte : bytes) {
    if (previous < 0 || !SameText(Character(previous), Character(byte))) {
      if (previous >= 0 &&
          !zunta::SortsBefore(Character(previous) + last, Character(byte) + first)) {
        // The two differ only by something weighed after every letter: ranks cannot order them.
        return RankTable{};
      }
      ++rank;
    }
    table[static_cast<size_t>(byte)] = rank;
    previous = byte;
  }
  return table;
}

const RankTable& TheRankTable() {
  static const RankTable table = BuildRankTable();
  return table;
}

}  // namespace

CodePageOrder::CodePageOrder(std::string_view utf8)
    : bytes_(ToCodePage(utf8)), text_(FromCodePage(bytes_)), ranks_(TheRankTable().data()) {}

bool CodePageOrder::SortsBefore(std::string_view codePageBytes) const {
  const uint8_t* const ranks = ranks_;
  const auto rankAt = [ranks](std::string_view text, size_t i) {
    return ranks[static_cast<unsigned char>(text[i])];
  };
  const size_t common = std::min(bytes_.size(), codePageBytes.size());
  for (size_t i = 0; i < common; ++i) {
    const uint8_t mine = rankAt(bytes_, i);
    const uint8_t theirs = rankAt(codePageBytes, i);
    if (mine == 0 || theirs == 0) return SortsBeforeByCollator(codePageBytes);
    if (mine != theirs) return mine < theirs;
  }
  // One begins with the other: the longer sorts after it, unless its rest holds a character that
  // weighs nothing or only on a tie.
  const std::string_view longer = bytes_.size() > common ? std::string_view(bytes_) : codePageBytes;
  for (size_t i = common; i < longer.size(); ++i) {
    if (rankAt(longer, i) == 0) return SortsBeforeByCollator(codePageBytes);
  }
  return bytes_.size() < codePageBytes.size();
}

bool CodePageOrder::SortsBeforeByCollator(std::string_view codePageBytes) const {
  return zunta::SortsBefore(text_, FromCodePage(codePageBytes));
}

}  // namespace zunta
