#pragma once

#include <cstdint>
#include <string_view>

namespace zunta {

// Bytes that a change writes at an offset of a store file, over what was there or past its end.
// The bytes are not owned: they point into the change's own encoding or into a journal.
struct Patch {
  uint64_t offset = 0;
  std::string_view bytes;
};

}  // namespace zunta
