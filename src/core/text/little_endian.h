#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// Numbers as the game, players and results files and the stores' journals hold them: little-endian,
// whatever the machine, floating-point numbers as the bits of IEEE 754. Inline: the stores read
// a million numbers a call.
namespace zunta::little_endian {

// The integer and floating-point types of one, two, four or eight bytes.
template <typename T>
concept Number = (std::is_integral_v<T> || std::is_floating_point_v<T>)&&!std::is_same_v<T, bool> &&
                 (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

namespace detail {

template <size_t Size>
using Bits = std::conditional_t<
    Size == 1, uint8_t,
    std::conditional_t<Size == 2, uint16_t, std::conditional_t<Size == 4, uint32_t, uint64_t>>>;

}  // namespace detail

// The number whose sizeof(T) bytes begin at `bytes`. The caller has made sure that they are there.
template <Number T>
T Load(const char* bytes) {
  using Bits = detail::Bits<sizeof(T)>;
  Bits bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, bytes, sizeof bits);
  } else {
    for (size_t i = sizeof bits; i-- > 0;) {
      bits = static_cast<Bits>((bits << 8) | static_cast<unsigned char>(bytes[i]));
    }
  }
  if constexpr (std::is_floating_point_v<T>) {
    return std::bit_cast<T>(bits);
  } else {
    return static_cast<T>(bits);
  }
}

// Writes the sizeof(T) bytes of `value` at `at`.
template <Number T>
void Store(char* at, T value) {
  using Bits = detail::Bits<sizeof(T)>;
  Bits bits = 0;
  if constexpr (std::is_floating_point_v<T>) {
    bits = std::bit_cast<Bits>(value);
  } else {
    bits = static_cast<Bits>(value);
  }
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &bits, sizeof bits);
  } else {
    for (size_t i = 0; i < sizeof bits; ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
}

// Appends the sizeof(T) bytes of `value` to `out`.
template <Number T>
void Append(std::string& out, T value) {
  char bytes[sizeof(T)];
  Store(bytes, value);
  out.append(bytes, sizeof bytes);
}

}  // namespace zunta::little_endian
