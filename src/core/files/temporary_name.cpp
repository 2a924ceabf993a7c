/*
 * Builds the sibling name from the target's text alone, without touching the disk; creating the
 * file is left to the caller.
 */
#include "core/files/temporary_name.h"

#include <cstdint>
#include <random>

namespace zunta {

std::string TemporaryNameBeside(const std::string& target) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string suffix;
  for (int i = 0; i < 4; ++i) {
    const uint32_t bits = random();
    // Eight digits per 32-bit draw, lowest four bits first.
    for (int shift = 0; shift < 32; shift += 4) suffix.push_back(kDigits[(bits >> shift) & 0xF]);
  }
  const size_t slash = target.find_last_of("/\\");
  // "a/b.ini" gives 2, keeping "a/" in front of the added dot; with no separator the folder part
  // is empty.
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, nameAt) + "." + target.substr(nameAt) + "." + suffix + ".tmp";
}

}  // namespace zunta
