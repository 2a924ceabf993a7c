#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/players/patch.h"

namespace zunta {

// The write-ahead journal of one change to a store file (layout in README.md here): the byte
// ranges the change writes and the file's length afterwards, sealed by the journal's own length
// and a CRC-32, so that a journal cut short by a crash is told from a whole one. It lies beside
// the store file and lives only while a change is being written.
class StoreJournal {
 public:
  // The journal's file name for a store file: "vgames.ctr" has "vgames.ctr-journal".
  static std::string PathFor(const std::string& storePath);

  // The journal's bytes for the change that writes `ranges` (in that order) into a file of
  // `fileSize` bytes.
  static std::string Encode(uint64_t fileSize, const std::vector<Patch>& ranges);

  // The change that `bytes` holds, when they are one whole journal that can belong to a store
  // file of `fileSize` bytes now, of at most `limit` bytes afterwards. nullopt for anything else:
  // a journal cut short, damaged or foreign is never applied. The ranges point into `bytes`.
  // Whatever a whole journal says, applying it needs no more memory than the file and the journal
  // take together.
  static std::optional<StoreJournal> Decode(std::string_view bytes, uint64_t fileSize,
                                            uint64_t limit);

  // The file's length once the change is written (the stores never shorten a file).
  uint64_t FinalLength() const { return finalLength_; }
  const std::vector<Patch>& Ranges() const { return ranges_; }

  // `content` as the file reads once the change is written.
  std::string AppliedTo(std::string_view content) const;

 private:
  uint64_t finalLength_ = 0;
  std::vector<Patch> ranges_;
};

// The CRC-32 of `bytes` (the one of zip and PNG: reflected polynomial 0xEDB88320).
uint32_t Crc32(std::string_view bytes);

}  // namespace zunta
