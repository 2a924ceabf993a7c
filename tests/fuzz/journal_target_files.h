#pragma once

// The sound store files beside which the store journal target puts its input, spelled out byte by
// byte; the seed maker writes journals of changes to them.

#include <cstdint>
#include <string>
#include <string_view>

namespace zunta::fuzz::journal_target {

inline std::string Little(uint64_t value, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

inline std::string Magic() {
  return std::string("2007 Quarn KLUV Data File\r\n\0\0", 29) + std::string(35, '\0');
}

// A players file of "Зунта" and "Кира".
inline std::string PlayersFile() {
  return Magic() + Little(0x2008, 2) + Little(1, 2) + Little(2, 4) + Little(0, 4) + Little(5, 2) +
         "\xC7\xF3\xED\xF2\xE0" + Little(4, 2) + "\xCA\xE8\xF0\xE0";
}

// A results file with one record of Кира in game {G}.
inline std::string ResultsFile() {
  const auto text = [](std::string_view bytes) {
    return Little(8, 2) + Little(bytes.size(), 2) + std::string(bytes);
  };
  const std::string record = Little(0x200C, 2) + Little(1, 2) + Little(6, 4) + Little(0, 4) +
                             text("\xCA\xE8\xF0\xE0") + text("{G}") + Little(6, 2) +
                             Little(5000000, 8) + Little(6, 2) + Little(5000000, 8) + Little(3, 2) +
                             Little(3, 4) + Little(2, 2) + Little(1, 2);
  return Magic() + Little(0x200C, 2) + Little(1, 2) + Little(2, 4) + Little(0, 4) + Little(0, 2) +
         record;
}

}  // namespace zunta::fuzz::journal_target
