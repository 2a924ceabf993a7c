#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/patch.h"

namespace zunta {

// The write-ahead journal of one change to a store file (layout in README.md here): the patches
// the change writes, the file's length before and after it, and a checksum of every block of
// bytes that the patches write over, sealed by the journal's own length and a CRC-32, so that a
// journal cut short by a crash is told from a whole one, and a whole one from one that belongs
// to another state of the file. It lies beside the store file and lives only while a change is
// being written.
class StoreJournal {
 public:
  // The format that Encode writes. Version 1 had no lengths before the change and no checksums.
  static constexpr uint32_t kVersion = 2;
  // The patches' bytes are checked in pieces that never cross a multiple of this offset in the
  // file: a write cut short by a crash or a power cut stops at such a boundary (a page or a
  // sector), so each piece holds either its old or its new bytes.
  static constexpr uint64_t kBlockSize = 512;

  // The journal's file name for a store file: "vgames.ctr" has "vgames.ctr-journal".
  static std::string PathFor(const std::string& storePath);
  // The most bytes a journal of a file of at most `fileLimit` bytes can take.
  static uint64_t MaxSize(uint64_t fileLimit);

  // The journal's bytes for the change that writes `patches` into the file whose content is now
  // `before`. The patches do not overlap, and none starts beyond the end of `before`.
  static std::string Encode(std::string_view before, std::span<const Patch> patches);

  // The change that `bytes` hold, when they are one whole journal of either version for a file of
  // at most `limit` bytes afterwards. nullopt for anything else: a journal cut short, damaged or
  // foreign is never applied. The patches point into `bytes`.
  static std::optional<StoreJournal> Decode(std::string_view bytes, uint64_t limit);

  // True when the journal belongs to `content`, the store file as it is now: its length lies
  // between the lengths before and after the change, and every piece that a patch writes over
  // holds the bytes the change found there or those it writes. A journal that does not belong is
  // stale: the file was put back from a copy, or changed by other means, since it was written.
  // A version 1 journal, which cannot tell what it found, belongs only to a file that already
  // holds all of its patches (its writer stopped just before removing it).
  bool Fits(std::string_view content) const;

  uint32_t Version() const { return version_; }
  // The file's length once the change is written (the stores never shorten a file).
  uint64_t FinalLength() const { return finalLength_; }
  const std::vector<Patch>& Patches() const { return patches_; }

  // `content`, which the journal fits, as the file reads once the change is written. Its
  // size is at most that of `content` and the journal together.
  std::string AppliedTo(std::string_view content) const;

 private:
  static std::optional<StoreJournal> DecodeVersion1(std::string_view bytes, uint64_t limit);
  static std::optional<StoreJournal> DecodeVersion2(std::string_view bytes, uint64_t limit);
  // Reads the `count` patches that begin at `at` of the sealed part of a journal (all of it but
  // its CRC-32), each followed by the checksums of the pieces it writes over when `checksummed`
  // (version 2). No patch may start beyond `offsetLimit` or end beyond the length after. False
  // unless they fill the sealed part exactly.
  bool ReadPatches(std::string_view sealed, size_t at, uint64_t count, uint64_t offsetLimit,
                   bool checksummed);
  bool PatchesAreWritten(std::string_view content) const;

  uint32_t version_ = kVersion;
  uint64_t lengthBefore_ = 0;
  uint64_t finalLength_ = 0;
  std::vector<Patch> patches_;
  // For each patch, the CRC-32 of each piece it writes over (4 bytes each), into the journal.
  std::vector<std::string_view> checksums_;
};

// The CRC-32 of `bytes` (the one of zip and PNG: reflected polynomial 0xEDB88320).
uint32_t Crc32(std::string_view bytes);

}  // namespace zunta
