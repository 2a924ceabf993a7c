#include "core/text/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace zunta {
namespace {

// One number and the bytes that the files hold for it, lowest first.
template <typename T>
struct Case {
  T value;
  std::string_view bytes;
};

// Reads the bytes at every alignment (a store reads numbers wherever a text before them ended)
// and writes them back, both ways of writing.
template <typename T>
void Check(const Case<T>& c) {
  SCOPED_TRACE(::testing::Message() << "value " << +c.value << " of " << sizeof(T) << " bytes");
  ASSERT_EQ(c.bytes.size(), sizeof(T));
  for (size_t shift = 0; shift < 8; ++shift) {
    const std::string buffer = std::string(shift, '\x55') + std::string(c.bytes) + "\x55";
    EXPECT_EQ(little_endian::Load<T>(buffer.data() + shift), c.value) << "at offset " << shift;
  }
  std::string appended = "x";
  little_endian::Append(appended, c.value);
  EXPECT_EQ(appended, "x" + std::string(c.bytes));
  std::string stored(sizeof(T) + 2, '\x55');
  little_endian::Store(stored.data() + 1, c.value);
  EXPECT_EQ(stored, "\x55" + std::string(c.bytes) + "\x55");
}

// The sizes, signs and floating-point numbers that the formats use, at their edges: a sign
// taken from the wrong byte or a byte order turned round changes every one of these.
TEST(LittleEndian, NumbersAndTheirBytes) {
  using namespace std::string_view_literals;
  for (const Case<uint8_t>& c : {Case<uint8_t>{0x00, "\x00"sv}, Case<uint8_t>{0xFF, "\xFF"sv}}) {
    Check(c);
  }
  for (const Case<uint16_t>& c :
       {Case<uint16_t>{0x2008, "\x08\x20"sv}, Case<uint16_t>{0xFFFE, "\xFE\xFF"sv}}) {
    Check(c);
  }
  for (const Case<int16_t>& c :
       {Case<int16_t>{1, "\x01\x00"sv}, Case<int16_t>{-2, "\xFE\xFF"sv},
        Case<int16_t>{std::numeric_limits<int16_t>::min(), "\x00\x80"sv}}) {
    Check(c);
  }
  for (const Case<uint32_t>& c : {Case<uint32_t>{0xCBF43926u, "\x26\x39\xF4\xCB"sv},
                                  Case<uint32_t>{0x80u, "\x80\x00\x00\x00"sv}}) {
    Check(c);
  }
  for (const Case<int32_t>& c :
       {Case<int32_t>{-1, "\xFF\xFF\xFF\xFF"sv}, Case<int32_t>{0x01020304, "\x04\x03\x02\x01"sv},
        Case<int32_t>{std::numeric_limits<int32_t>::max(), "\xFF\xFF\xFF\x7F"sv}}) {
    Check(c);
  }
  for (const Case<uint64_t>& c :
       {Case<uint64_t>{0x0102030405060708u, "\x08\x07\x06\x05\x04\x03\x02\x01"sv}}) {
    Check(c);
  }
  for (const Case<int64_t>& c :
       {Case<int64_t>{5000000, "\x40\x4B\x4C\x00\x00\x00\x00\x00"sv},
        Case<int64_t>{-10000, "\xF0\xD8\xFF\xFF\xFF\xFF\xFF\xFF"sv},
        Case<int64_t>{std::numeric_limits<int64_t>::min(), "\x00\x00\x00\x00\x00\x00\x00\x80"sv}}) {
    Check(c);
  }
  for (const Case<double>& c : {Case<double>{425.0, "\x00\x00\x00\x00\x00\x90\x7A\x40"sv},
                                Case<double>{-0.5, "\x00\x00\x00\x00\x00\x00\xE0\xBF"sv}}) {
    Check(c);
  }
  for (const Case<float>& c :
       {Case<float>{300.0f, "\x00\x00\x96\x43"sv}, Case<float>{-1.0f, "\x00\x00\x80\xBF"sv}}) {
    Check(c);
  }
}

}  // namespace
}  // namespace zunta
