#include "core/players/code_page_matcher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/text/code_page.h"
#include "core/text/little_endian.h"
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
  plain_ = true;
  const size_t size = bytes_.size();
  const size_t tail = std::min<size_t>(size, 8);
  outside_ = tail == 8 ? 0 : code_page_detail::kHigh >> (8 * tail);
  for (size_t i = size - tail; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(bytes_[i]);
    // The bits in which the bytes of this byte's class differ from it.
    unsigned varying = 0;
    for (unsigned other = 0; other < 256; ++other) {
      if (table[other] == table[byte]) varying |= other ^ byte;
    }
    const int shift = static_cast<int>(8 * (8 - size + i));
    const uint64_t fixed = uint64_t{~varying & 0xFFu} << shift;
    endingFixed_ |= fixed;
    ending_ |= uint64_t{byte} << shift & fixed;
  }
}

namespace {

using code_page_detail::kHigh;
using code_page_detail::kLow7;
using code_page_detail::kOnes;

// Bit 7 of each byte of the result is set where that byte of `word` is not zero.
uint64_t NonZeroBytes(uint64_t word) {
  return (((word & kLow7) + kLow7) | word) & kHigh;
}

// Bit 7 of each byte of the result is set where that byte of `word` equals `byte`.
uint64_t BytesEqualTo(uint64_t word, uint8_t byte) {
  return ~NonZeroBytes(word ^ (kOnes * byte)) & kHigh;
}

// Bit 7 of each byte of the result is set where that byte of `word` is plain (IsPlain), eight
// bytes at once and without a branch.
uint64_t PlainBytes(uint64_t word) {
  const uint64_t high = word & kHigh;
  // Below 0x80: at least 0x20 (adding 0x60 reaches bit 7), and not 0x7F.
  const uint64_t printable = (((word & kLow7) + kOnes * 0x60) & kHigh) & ~BytesEqualTo(word, 0x7F);
  // From 0x80: 0xC0 and above (bit 6 set), or Ё and ё.
  const uint64_t letters =
      ((word << 1) & kHigh) | BytesEqualTo(word, 0xA8) | BytesEqualTo(word, 0xB8);
  return (high & letters) | (~high & kHigh & printable);
}

}  // namespace

bool CodePageMatcher::MatchesWholly(std::string_view codePageBytes) const {
  if (classes_.empty() && !bytes_.empty()) return MatchesByCollator(codePageBytes);
  const uint8_t* const table = table_;
  const char* const bytes = codePageBytes.data();
  size_t i = codePageBytes.size();
  if (i == bytes_.size()) {
    // From the end, eight bytes at a time: equal bytes, being equal classes, are stepped over,
    // and the last byte that differs decides unless it is the same letter in another case.
    while (i >= 8) {
      const uint64_t differ = little_endian::Load<uint64_t>(bytes + i - 8) ^
                              little_endian::Load<uint64_t>(bytes_.data() + i - 8);
      if (differ == 0) {
        i -= 8;
        continue;
      }
      const size_t at = i - 8 + static_cast<size_t>(63 - std::countl_zero(differ)) / 8;
      const uint8_t number = table[static_cast<unsigned char>(bytes[at])];
      // A byte that is not plain may be ignorable or weigh like several: only the collator knows.
      if (number == 0) return MatchesByCollator(codePageBytes);
      if (number != static_cast<uint8_t>(classes_[at])) return false;
      i = at;
    }
    while (i > 0) {
      --i;
      if (bytes[i] == bytes_[i]) continue;
      const uint8_t number = table[static_cast<unsigned char>(bytes[i])];
      if (number == 0) return MatchesByCollator(codePageBytes);
      if (number != static_cast<uint8_t>(classes_[i])) return false;
    }
    return true;
  }
  // Different lengths differ unless some byte is not plain.
  size_t at = 0;
  for (; at + 8 <= i; at += 8) {
    if (PlainBytes(little_endian::Load<uint64_t>(bytes + at)) != kHigh) {
      return MatchesByCollator(codePageBytes);
    }
  }
  for (; at < i; ++at) {
    if (table[static_cast<unsigned char>(bytes[at])] == 0) return MatchesByCollator(codePageBytes);
  }
  return false;
}

bool CodePageMatcher::MatchesByCollator(std::string_view codePageBytes) const {
  return SameText(text_, FromCodePage(codePageBytes));
}

}  // namespace zunta
