#include "core/store/store_journal.h"

#include <algorithm>
#include <array>

#include "core/text/little_endian.h"

namespace zunta {

namespace {

constexpr std::string_view kMagic = "ZUNTAJNL";
// Version 2: magic, version, journal length, lengths before and after, patch count.
constexpr size_t kHeadSize = 8 + 4 + 8 + 8 + 8 + 4;
// Version 1: magic, journal length, length after, patch count.
constexpr size_t kVersion1HeadSize = 8 + 8 + 8 + 4;
// The CRC-32 at the end.
constexpr size_t kTailSize = 4;
// Offset and length before each patch's bytes.
constexpr size_t kPatchHeadSize = 8 + 4;
constexpr size_t kChecksumSize = 4;

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320), sixteen bytes a step: a journal
// can hold a whole list of several megabytes, checksummed twice (the bytes it writes over, and the
// journal itself), and a byte a step made the checksum the largest cost of a change; sixteen
// bytes a step take about three quarters of the time of eight. Table k gives the CRC of a byte
// followed by k zero bytes.
constexpr size_t kCrcStep = 16;
using CrcTables = std::array<std::array<uint32_t, 256>, kCrcStep>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n) {
    for (size_t k = 1; k < kCrcStep; ++k) {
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

// Calls `visit(begin, end)` for the pieces of [begin, end) split at the multiples of the block
// size, in order.
template <typename Visit>
void ForEachPiece(uint64_t begin, uint64_t end, Visit&& visit) {
  while (begin < end) {
    const uint64_t next =
        std::min(end, (begin / StoreJournal::kBlockSize + 1) * StoreJournal::kBlockSize);
    visit(begin, next);
    begin = next;
  }
}

// The span of a patch that lies over the bytes of a file of `lengthBefore` bytes: the bytes it
// writes over, as opposed to those it appends.
uint64_t OverwrittenEnd(const Patch& patch, uint64_t lengthBefore) {
  return std::min<uint64_t>(patch.offset + patch.bytes.size(), lengthBefore);
}

uint64_t PieceCount(const Patch& patch, uint64_t lengthBefore) {
  const uint64_t end = OverwrittenEnd(patch, lengthBefore);
  if (patch.offset >= end) return 0;
  return (end - 1) / StoreJournal::kBlockSize - patch.offset / StoreJournal::kBlockSize + 1;
}

// True when no two patches that write something share a byte.
bool Disjoint(std::vector<Patch> patches) {
  std::erase_if(patches, [](const Patch& patch) { return patch.bytes.empty(); });
  std::sort(patches.begin(), patches.end(),
            [](const Patch& a, const Patch& b) { return a.offset < b.offset; });
  for (size_t i = 1; i < patches.size(); ++i) {
    if (patches[i - 1].offset + patches[i - 1].bytes.size() > patches[i].offset) return false;
  }
  return true;
}

// The sealed part of a journal (all but its CRC-32), when the journal is as long as it says at
// `lengthAt` and its CRC-32 is right.
std::optional<std::string_view> Sealed(std::string_view bytes, size_t headSize, size_t lengthAt) {
  if (bytes.size() < headSize + kTailSize || bytes.substr(0, kMagic.size()) != kMagic ||
      Load64(bytes, lengthAt) != bytes.size()) {
    return std::nullopt;
  }
  const std::string_view sealed = bytes.substr(0, bytes.size() - kTailSize);
  if (Load32(bytes, sealed.size()) != Crc32(sealed)) return std::nullopt;
  return sealed;
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  const auto& t = kCrcTables;
  // The four bytes of `word` that stand `first` to `first + 3` bytes before the step's end.
  const auto fold = [](uint32_t word, size_t first) {
    const auto& tables = kCrcTables;
    return tables[first + 3][word & 0xFF] ^ tables[first + 2][(word >> 8) & 0xFF] ^
           tables[first + 1][(word >> 16) & 0xFF] ^ tables[first][word >> 24];
  };
  uint32_t crc = 0xFFFFFFFFu;
  size_t i = 0;
  for (; i + kCrcStep <= bytes.size(); i += kCrcStep) {
    const char* const at = bytes.data() + i;
    crc = fold(crc ^ little_endian::Load<uint32_t>(at), 12) ^
          fold(little_endian::Load<uint32_t>(at + 4), 8) ^
          fold(little_endian::Load<uint32_t>(at + 8), 4) ^
          fold(little_endian::Load<uint32_t>(at + 12), 0);
  }
  for (; i < bytes.size(); ++i) crc = t[0][(crc ^ Byte(bytes, i)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string StoreJournal::PathFor(const std::string& storePath) {
  return storePath + "-journal";
}

uint64_t StoreJournal::MaxSize(uint64_t fileLimit) {
  // The whole file again, a checksum for each block of it, and the heads of a few patches.
  return fileLimit + fileLimit / kBlockSize * kChecksumSize + (uint64_t{64} << 10);
}

std::string StoreJournal::Encode(std::string_view before, std::span<const Patch> patches) {
  const uint64_t lengthBefore = before.size();
  size_t size = kHeadSize + kTailSize;
  for (const Patch& patch : patches) {
    size += kPatchHeadSize + patch.bytes.size() +
            static_cast<size_t>(PieceCount(patch, lengthBefore)) * kChecksumSize;
  }
  std::string out;
  out.reserve(size);
  out.append(kMagic);
  Append(out, kVersion);
  Append(out, static_cast<uint64_t>(size));
  Append(out, lengthBefore);
  Append(out, LengthAfter(lengthBefore, patches));
  Append(out, static_cast<uint32_t>(patches.size()));
  for (const Patch& patch : patches) {
    Append(out, patch.offset);
    Append(out, static_cast<uint32_t>(patch.bytes.size()));
    out.append(patch.bytes);
    ForEachPiece(
        patch.offset, OverwrittenEnd(patch, lengthBefore), [&](uint64_t from, uint64_t to) {
          Append(out,
                 Crc32(before.substr(static_cast<size_t>(from), static_cast<size_t>(to - from))));
        });
  }
  Append(out, Crc32(out));
  return out;
}

std::optional<StoreJournal> StoreJournal::Decode(std::string_view bytes, uint64_t limit) {
  if (bytes.size() >= kMagic.size() + 4 && Load32(bytes, kMagic.size()) == kVersion) {
    return DecodeVersion2(bytes, limit);
  }
  // A version 1 journal has its own length there, which is never below its head's size.
  return DecodeVersion1(bytes, limit);
}

std::optional<StoreJournal> StoreJournal::DecodeVersion2(std::string_view bytes, uint64_t limit) {
  const std::optional<std::string_view> sealed = Sealed(bytes, kHeadSize, 12);
  if (!sealed) return std::nullopt;
  StoreJournal journal;
  journal.version_ = kVersion;
  journal.lengthBefore_ = Load64(bytes, 20);
  journal.finalLength_ = Load64(bytes, 28);
  if (journal.finalLength_ > limit || journal.lengthBefore_ > journal.finalLength_) {
    return std::nullopt;
  }
  // A change writes within the file or right behind it, never leaving a hole: so applying a
  // journal never takes more memory than the file and the journal hold.
  if (!journal.ReadPatches(*sealed, kHeadSize, Load32(bytes, 36), journal.lengthBefore_, true)) {
    return std::nullopt;
  }
  // The length after the change is what writing the patches gives, exactly, so that applying the
  // journal in memory and mending the file on disk give the same bytes.
  if (!Disjoint(journal.patches_) ||
      LengthAfter(journal.lengthBefore_, journal.patches_) != journal.finalLength_) {
    return std::nullopt;
  }
  return journal;
}

std::optional<StoreJournal> StoreJournal::DecodeVersion1(std::string_view bytes, uint64_t limit) {
  const std::optional<std::string_view> sealed = Sealed(bytes, kVersion1HeadSize, 8);
  if (!sealed) return std::nullopt;
  StoreJournal journal;
  journal.version_ = 1;
  journal.finalLength_ = Load64(bytes, 16);
  if (journal.finalLength_ > limit) return std::nullopt;
  if (!journal.ReadPatches(*sealed, kVersion1HeadSize, Load32(bytes, 24), journal.finalLength_,
                           false)) {
    return std::nullopt;
  }
  return journal;
}

bool StoreJournal::ReadPatches(std::string_view sealed, size_t at, uint64_t count,
                               uint64_t offsetLimit, bool checksummed) {
  // Every patch takes at least its head: a count beyond that reserves nothing.
  if (count > (sealed.size() - at) / kPatchHeadSize) return false;
  patches_.reserve(static_cast<size_t>(count));
  checksums_.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    if (sealed.size() - at < kPatchHeadSize) return false;
    const uint64_t offset = Load64(sealed, at);
    const uint64_t length = Load32(sealed, at + 8);
    at += kPatchHeadSize;
    if (length > sealed.size() - at || offset > offsetLimit || length > finalLength_ - offset) {
      return false;
    }
    const Patch patch{offset, sealed.substr(at, static_cast<size_t>(length))};
    at += static_cast<size_t>(length);
    const uint64_t checksums = checksummed ? PieceCount(patch, lengthBefore_) * kChecksumSize : 0;
    if (checksums > sealed.size() - at) return false;
    patches_.push_back(patch);
    checksums_.push_back(sealed.substr(at, static_cast<size_t>(checksums)));
    at += static_cast<size_t>(checksums);
  }
  return at == sealed.size();
}

bool StoreJournal::PatchesAreWritten(std::string_view content) const {
  for (const Patch& patch : patches_) {
    if (patch.offset > content.size() || content.size() - patch.offset < patch.bytes.size() ||
        content.substr(static_cast<size_t>(patch.offset), patch.bytes.size()) != patch.bytes) {
      return false;
    }
  }
  return true;
}

bool StoreJournal::Fits(std::string_view content) const {
  if (version_ == 1) return content.size() >= finalLength_ && PatchesAreWritten(content);
  if (content.size() < lengthBefore_ || content.size() > finalLength_) return false;
  for (size_t i = 0; i < patches_.size(); ++i) {
    const Patch& patch = patches_[i];
    size_t checksum = 0;
    bool fits = true;
    ForEachPiece(patch.offset, OverwrittenEnd(patch, lengthBefore_),
                 [&](uint64_t from, uint64_t to) {
                   const auto size = static_cast<size_t>(to - from);
                   const std::string_view now = content.substr(static_cast<size_t>(from), size);
                   const std::string_view written =
                       patch.bytes.substr(static_cast<size_t>(from - patch.offset), size);
                   const uint32_t found = Load32(checksums_[i], checksum);
                   checksum += kChecksumSize;
                   fits = fits && (now == written || Crc32(now) == found);
                 });
    if (!fits) return false;
  }
  return true;
}

std::string StoreJournal::AppliedTo(std::string_view content) const {
  std::string out(content);
  if (out.size() < finalLength_) out.resize(static_cast<size_t>(finalLength_), '\0');
  for (const Patch& patch : patches_) {
    out.replace(static_cast<size_t>(patch.offset), patch.bytes.size(), patch.bytes);
  }
  return out;
}

}  // namespace zunta
