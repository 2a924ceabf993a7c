/*
 * Draws sixteen random bytes from the system and prints them as hexadecimal digits. Both platform
 * branches fill the array in printing order, so the digit loop needs no case of its own. A failed
 * draw ends in an empty string, never in a partial identifier.
 */
#include "core/files/application_id.h"

#include <array>
#include <cstdint>
#include <cstdio>

#if defined(_WIN32)
#include <objbase.h>
#else
#include <sys/random.h>

#include <cerrno>
#endif

namespace zunta {

namespace {

using GuidBytes = std::array<uint8_t, 16>;

bool RandomGuid(GuidBytes& bytes) {
#if defined(_WIN32)
  GUID guid;
  if (CoCreateGuid(&guid) != S_OK) return false;
  // Laid out as the digits are printed: Data1, Data2, Data3 big-end first, then Data4 in order.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(guid.Data1 >> (24 - 8 * i));
  bytes[4] = static_cast<uint8_t>(guid.Data2 >> 8);
  bytes[5] = static_cast<uint8_t>(guid.Data2);
  bytes[6] = static_cast<uint8_t>(guid.Data3 >> 8);
  bytes[7] = static_cast<uint8_t>(guid.Data3);
  for (int i = 0; i < 8; ++i) bytes[8 + i] = guid.Data4[i];
  return true;
#else
  size_t filled = 0;
  // getrandom may give fewer bytes than asked for or be interrupted by a signal, so each round
  // continues at `filled`.
  while (filled < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    filled += static_cast<size_t>(n);
  }
  // Version 4, variant 1 (RFC 4122), as CoCreateGuid makes them.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  // Leaves 10 as the top two bits: 0xFF becomes 0xBF, so the seventeenth digit is 8, 9, A or B.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  return true;
#endif
}

}  // namespace

std::string NewApplicationId() {
  GuidBytes bytes{};
  if (!RandomGuid(bytes)) return {};
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string id;
  id.reserve(32);
  for (const uint8_t b : bytes) {
    id.push_back(kDigits[b >> 4]);
    id.push_back(kDigits[b & 0x0F]);
  }
  return id;
}

}  // namespace zunta
