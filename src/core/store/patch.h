#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace zunta {

// Bytes that a change writes at an offset of a store file, over what was there or past its end.
// The bytes are not owned: they point into the change's own encoding, into the bytes the change
// read, or into a journal.
struct Patch {
  uint64_t offset = 0;
  std::string_view bytes;
};

// The length a file has once `patches` are written into one of `lengthBefore` bytes (an empty
// patch writes nothing, not even a new length).
inline uint64_t LengthAfter(uint64_t lengthBefore, std::span<const Patch> patches) {
  uint64_t length = lengthBefore;
  for (const Patch& patch : patches) {
    if (!patch.bytes.empty()) {
      length = std::max<uint64_t>(length, patch.offset + patch.bytes.size());
    }
  }
  return length;
}

}  // namespace zunta
