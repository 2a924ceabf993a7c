#include "core/files/temporary_name.h"

#include <cstdint>
#include <random>

namespace zunta {

namespace {

// The longest name of one folder entry on the file systems the program meets (NAME_MAX).
constexpr size_t kLongestName = 255;

// `name` cut to at most `most` bytes, never inside a UTF-8 character.
std::string_view CutName(std::string_view name, size_t most) {
  if (name.size() <= most) return name;
  size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

}  // namespace

std::string TemporaryNameBeside(const std::string& target) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string suffix;
  for (int i = 0; i < 4; ++i) {
    const uint32_t bits = random();
    for (int shift = 0; shift < 32; shift += 4) suffix.push_back(kDigits[(bits >> shift) & 0xF]);
  }
  const size_t slash = target.find_last_of("/\\");
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  // A target whose own name is near the limit still gets a temporary name the folder can hold.
  const size_t added = 1 + 1 + suffix.size() + 4;  // ".", ".", the digits, ".tmp"
  const std::string_view name =
      CutName(std::string_view(target).substr(nameAt), kLongestName - added);
  return target.substr(0, nameAt) + "." + std::string(name) + "." + suffix + ".tmp";
}

}  // namespace zunta
