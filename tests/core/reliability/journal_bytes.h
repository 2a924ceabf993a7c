#pragma once

// Store journals spelled out byte by byte, with a CRC-32 of their own, so that tests compare the
// stores with the layout rather than with the stores' encoder.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../players/store_bytes.h"

namespace zunta::testing {

// CRC-32 as zip computes it, bit by bit.
inline uint32_t BitwiseCrc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0u);
  }
  return ~crc;
}

// A journal of `ranges` (offset, bytes) for a file of `finalLength` bytes after the change.
inline std::string JournalBytes(uint64_t finalLength,
                                const std::vector<std::pair<uint64_t, std::string>>& ranges) {
  std::string body;
  for (const auto& [offset, bytes] : ranges) {
    body += I64(static_cast<int64_t>(offset)) + I32(static_cast<int32_t>(bytes.size())) + bytes;
  }
  const uint64_t length = 8 + 8 + 8 + 4 + body.size() + 4;
  std::string journal = "ZUNTAJNL" + I64(static_cast<int64_t>(length)) +
                        I64(static_cast<int64_t>(finalLength)) +
                        I32(static_cast<int32_t>(ranges.size())) + body;
  return journal + I32(static_cast<int32_t>(BitwiseCrc32(journal)));
}

// `journal` with its CRC-32 made right again after a change to its other bytes.
inline std::string Resealed(std::string journal) {
  journal.resize(journal.size() - 4);
  return journal + I32(static_cast<int32_t>(BitwiseCrc32(journal)));
}

}  // namespace zunta::testing
