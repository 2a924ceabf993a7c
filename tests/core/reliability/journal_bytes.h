#pragma once

// Store journals spelled out byte by byte, with a CRC-32 of their own, so that tests compare the
// stores with the layout rather than with the stores' encoder.

#include <algorithm>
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

using JournalRanges = std::vector<std::pair<uint64_t, std::string>>;

// A journal, as a change writes it, of `ranges` (offset, bytes) into a file that holds `before`:
// after each range's bytes the CRC-32 of every piece of `before` it writes over, pieces cut at the
// multiples of 512.
inline std::string JournalBytes(std::string_view before, const JournalRanges& ranges) {
  uint64_t after = before.size();
  std::string body;
  for (const auto& [offset, bytes] : ranges) {
    if (!bytes.empty()) after = std::max<uint64_t>(after, offset + bytes.size());
    body += I64(static_cast<int64_t>(offset)) + I32(static_cast<int32_t>(bytes.size())) + bytes;
    const uint64_t end = std::min<uint64_t>(offset + bytes.size(), before.size());
    for (uint64_t from = offset; from < end;) {
      const uint64_t to = std::min<uint64_t>(end, (from / 512 + 1) * 512);
      body += I32(static_cast<int32_t>(BitwiseCrc32(before.substr(from, to - from))));
      from = to;
    }
  }
  const uint64_t length = 8 + 4 + 8 + 8 + 8 + 4 + body.size() + 4;
  std::string journal = "ZUNTAJNL" + I32(2) + I64(static_cast<int64_t>(length)) +
                        I64(static_cast<int64_t>(before.size())) +
                        I64(static_cast<int64_t>(after)) +
                        I32(static_cast<int32_t>(ranges.size())) + body;
  return journal + I32(static_cast<int32_t>(BitwiseCrc32(journal)));
}

// A journal as the first version of the format had it: no length before the change and no
// checksums; `finalLength` is the file's length after the change.
inline std::string Version1JournalBytes(uint64_t finalLength, const JournalRanges& ranges) {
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
