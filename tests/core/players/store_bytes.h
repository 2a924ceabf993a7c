#pragma once

// Byte-by-byte builders for players and results file fixtures. They spell the format out on their
// own, so that a test compares the stores with the layout itself, not with the stores' encoder.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zunta::testing {

inline std::string U16(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

inline std::string I32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return out;
}

inline std::string I64(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  std::string out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return out;
}

inline std::string F64(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return I64(static_cast<int64_t>(bits));
}

// Windows-1251 bytes of the names the fixtures use.
inline constexpr std::string_view kZunta = "\xC7\xF3\xED\xF2\xE0";  // Зунта
inline constexpr std::string_view kKira = "\xCA\xE8\xF0\xE0";       // Кира
inline constexpr std::string_view kMila = "\xCC\xE8\xEB\xE0";       // Мила

inline std::string Magic() {
  return std::string("2007 Quarn KLUV Data File\r\n", 27) + std::string(2, '\0');
}

// Tagged values, spelled out.
inline std::string EmptyValue() {
  return U16(0);
}
inline std::string IntegerValue(int16_t v) {
  return U16(2) + U16(static_cast<uint16_t>(v));
}
inline std::string LongValue(int32_t v) {
  return U16(3) + I32(v);
}
inline std::string DoubleValue(double v) {
  return U16(5) + F64(v);
}
// A currency given in whole units (times: hundredths of a second).
inline std::string CurrencyValue(int64_t whole) {
  return U16(6) + I64(whole * 10000);
}
inline std::string TextValue(std::string_view bytes) {
  return U16(8) + U16(static_cast<uint16_t>(bytes.size())) + std::string(bytes);
}
inline std::string ArrayHeader(uint16_t tag, int32_t count) {
  return U16(tag) + U16(1) + I32(count) + I32(0);
}
inline std::string TextArray(std::initializer_list<std::string_view> texts) {
  std::string out = ArrayHeader(0x2008, static_cast<int32_t>(texts.size()));
  for (const auto text : texts) out += U16(static_cast<uint16_t>(text.size())) + std::string(text);
  return out;
}
inline std::string ValueArray(std::initializer_list<std::string> elements) {
  std::string out = ArrayHeader(0x200C, static_cast<int32_t>(elements.size()));
  for (const auto& element : elements) out += element;
  return out;
}

// The 64 bytes before the list: magic, zeros, and the current pseudonym's value at offset 30
// (nothing there: a new file, read as empty).
inline std::string Header(std::string_view currentValue = {}) {
  std::string out = Magic() + std::string(1, '\0') + std::string(currentValue);
  out.resize(64, '\0');
  return out;
}

// A record as a first win writes it: currency average, 16-bit wins.
inline std::string NewRecord(std::string_view nick, std::string_view game, int64_t best,
                             int32_t grade) {
  return ValueArray({TextValue(nick), TextValue(game), CurrencyValue(best), CurrencyValue(best),
                     LongValue(grade), IntegerValue(1)});
}

// A record as later wins write it: double average, 32-bit wins.
inline std::string UpdatedRecord(std::string_view nick, std::string_view game, int64_t best,
                                 double average, int32_t grade, int32_t wins) {
  return ValueArray({TextValue(nick), TextValue(game), CurrencyValue(best), DoubleValue(average),
                     LongValue(grade), LongValue(wins)});
}

}  // namespace zunta::testing
