#include "core/players/store_journal.h"

#include <algorithm>
#include <array>

namespace zunta {

namespace {

constexpr std::string_view kMagic = "ZUNTAJNL";
// Magic, journal length, file length, range count; the CRC-32 at the end.
constexpr size_t kHeadSize = 8 + 8 + 8 + 4;
constexpr size_t kTailSize = 4;
// Offset and length before each range's bytes.
constexpr size_t kRangeHeadSize = 8 + 4;

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320), eight bytes a step: a journal
// can hold a whole list of several megabytes, and a byte a step made the checksum the largest
// cost of a change. Table k gives the CRC of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n) {
    for (size_t k = 1; k < 8; ++k) {
      const uint32_t previous = tables[k - 1][n];
      tables[k][n] = tables[0][previous & 0xFF] ^ (previous >> 8);
    }
  }
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

uint32_t Byte(std::string_view bytes, size_t i) {
  return static_cast<uint8_t>(bytes[i]);
}

void PutLittle(std::string& out, uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t GetLittle(std::string_view bytes, size_t offset, size_t size) {
  uint64_t value = 0;
  for (size_t i = size; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  const auto& t = kCrcTables;
  uint32_t crc = 0xFFFFFFFFu;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    const uint32_t low = crc ^ (Byte(bytes, i) | Byte(bytes, i + 1) << 8 |
                                Byte(bytes, i + 2) << 16 | Byte(bytes, i + 3) << 24);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][Byte(bytes, i + 4)] ^ t[2][Byte(bytes, i + 5)] ^ t[1][Byte(bytes, i + 6)] ^
          t[0][Byte(bytes, i + 7)];
  }
  for (; i < bytes.size(); ++i) crc = t[0][(crc ^ Byte(bytes, i)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string StoreJournal::PathFor(const std::string& storePath) {
  return storePath + "-journal";
}

std::string StoreJournal::Encode(uint64_t fileSize, const std::vector<JournalRange>& ranges) {
  uint64_t finalLength = fileSize;
  size_t size = kHeadSize + kTailSize;
  for (const JournalRange& range : ranges) {
    if (!range.bytes.empty()) {
      finalLength = std::max<uint64_t>(finalLength, range.offset + range.bytes.size());
    }
    size += kRangeHeadSize + range.bytes.size();
  }
  std::string out;
  out.reserve(size);
  out.append(kMagic);
  PutLittle(out, size, 8);
  PutLittle(out, finalLength, 8);
  PutLittle(out, ranges.size(), 4);
  for (const JournalRange& range : ranges) {
    PutLittle(out, range.offset, 8);
    PutLittle(out, range.bytes.size(), 4);
    out.append(range.bytes);
  }
  PutLittle(out, Crc32(out), 4);
  return out;
}

std::optional<StoreJournal> StoreJournal::Decode(std::string_view bytes, uint64_t fileSize,
                                                 uint64_t limit) {
  if (bytes.size() < kHeadSize + kTailSize || bytes.substr(0, kMagic.size()) != kMagic ||
      GetLittle(bytes, 8, 8) != bytes.size()) {
    return std::nullopt;
  }
  const size_t sealed = bytes.size() - kTailSize;
  if (GetLittle(bytes, sealed, 4) != Crc32(bytes.substr(0, sealed))) return std::nullopt;

  StoreJournal journal;
  journal.finalLength_ = GetLittle(bytes, 16, 8);
  // A change appends at most what its journal carries, so a longer result is no journal of ours;
  // the check also bounds the memory that applying it takes.
  if (journal.finalLength_ > limit || journal.finalLength_ > fileSize + bytes.size()) {
    return std::nullopt;
  }
  const uint64_t count = GetLittle(bytes, 24, 4);
  if (count > (sealed - kHeadSize) / kRangeHeadSize) return std::nullopt;
  journal.ranges_.reserve(static_cast<size_t>(count));
  size_t at = kHeadSize;
  for (uint64_t i = 0; i < count; ++i) {
    if (sealed - at < kRangeHeadSize) return std::nullopt;
    const uint64_t offset = GetLittle(bytes, at, 8);
    const uint64_t length = GetLittle(bytes, at + 8, 4);
    at += kRangeHeadSize;
    if (length > sealed - at || offset > journal.finalLength_ ||
        length > journal.finalLength_ - offset) {
      return std::nullopt;
    }
    journal.ranges_.push_back({offset, bytes.substr(at, static_cast<size_t>(length))});
    at += static_cast<size_t>(length);
  }
  if (at != sealed) return std::nullopt;
  // Writing the ranges makes the file as long as its present length or the end of the last
  // range, whichever is more (an empty range writes nothing, not even a new length). A journal
  // that claims a longer file is no journal of ours; applying it in memory would give a file
  // that mending it on disk does not.
  uint64_t written = fileSize;
  for (const JournalRange& range : journal.ranges_) {
    if (!range.bytes.empty())
      written = std::max<uint64_t>(written, range.offset + range.bytes.size());
  }
  if (journal.finalLength_ > written) return std::nullopt;
  return journal;
}

std::string StoreJournal::AppliedTo(std::string_view content) const {
  std::string out(content);
  if (out.size() < finalLength_) out.resize(static_cast<size_t>(finalLength_), '\0');
  for (const JournalRange& range : ranges_) {
    out.replace(static_cast<size_t>(range.offset), range.bytes.size(), range.bytes);
  }
  return out;
}

}  // namespace zunta
