#include "core/players/store_journal.h"

#include <algorithm>
#include <array>

#include "core/text/little_endian.h"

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

using little_endian::Append;

uint64_t Load64(std::string_view bytes, size_t offset) {
  return little_endian::Load<uint64_t>(bytes.data() + offset);
}

uint32_t Load32(std::string_view bytes, size_t offset) {
  return little_endian::Load<uint32_t>(bytes.data() + offset);
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  const auto& t = kCrcTables;
  uint32_t crc = 0xFFFFFFFFu;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    const uint32_t low = crc ^ little_endian::Load<uint32_t>(bytes.data() + i);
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

std::string StoreJournal::Encode(uint64_t fileSize, const std::vector<Patch>& ranges) {
  uint64_t finalLength = fileSize;
  size_t size = kHeadSize + kTailSize;
  for (const Patch& range : ranges) {
    if (!range.bytes.empty()) {
      finalLength = std::max<uint64_t>(finalLength, range.offset + range.bytes.size());
    }
    size += kRangeHeadSize + range.bytes.size();
  }
  std::string out;
  out.reserve(size);
  out.append(kMagic);
  Append(out, static_cast<uint64_t>(size));
  Append(out, static_cast<uint64_t>(finalLength));
  Append(out, static_cast<uint32_t>(ranges.size()));
  for (const Patch& range : ranges) {
    Append(out, static_cast<uint64_t>(range.offset));
    Append(out, static_cast<uint32_t>(range.bytes.size()));
    out.append(range.bytes);
  }
  Append(out, static_cast<uint32_t>(Crc32(out)));
  return out;
}

std::optional<StoreJournal> StoreJournal::Decode(std::string_view bytes, uint64_t fileSize,
                                                 uint64_t limit) {
  if (bytes.size() < kHeadSize + kTailSize || bytes.substr(0, kMagic.size()) != kMagic ||
      Load64(bytes, 8) != bytes.size()) {
    return std::nullopt;
  }
  const size_t sealed = bytes.size() - kTailSize;
  if (Load32(bytes, sealed) != Crc32(bytes.substr(0, sealed))) return std::nullopt;

  StoreJournal journal;
  journal.finalLength_ = Load64(bytes, 16);
  // A change appends at most what its journal carries, so a longer result is no journal of ours;
  // the check also bounds the memory that applying it takes.
  if (journal.finalLength_ > limit || journal.finalLength_ > fileSize + bytes.size()) {
    return std::nullopt;
  }
  const uint64_t count = Load32(bytes, 24);
  if (count > (sealed - kHeadSize) / kRangeHeadSize) return std::nullopt;
  journal.ranges_.reserve(static_cast<size_t>(count));
  size_t at = kHeadSize;
  for (uint64_t i = 0; i < count; ++i) {
    if (sealed - at < kRangeHeadSize) return std::nullopt;
    const uint64_t offset = Load64(bytes, at);
    const uint64_t length = Load32(bytes, at + 8);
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
  for (const Patch& range : journal.ranges_) {
    if (!range.bytes.empty())
      written = std::max<uint64_t>(written, range.offset + range.bytes.size());
  }
  if (journal.finalLength_ > written) return std::nullopt;
  return journal;
}

std::string StoreJournal::AppliedTo(std::string_view content) const {
  std::string out(content);
  if (out.size() < finalLength_) out.resize(static_cast<size_t>(finalLength_), '\0');
  for (const Patch& range : ranges_) {
    out.replace(static_cast<size_t>(range.offset), range.bytes.size(), range.bytes);
  }
  return out;
}

}  // namespace zunta
