/*
 * Checks the byte form of TaggedValue against bytes put together by hand, so the encoder and the
 * decoder are each held to a fixed layout and not only to each other. Valid values go both ways,
 * and a nested array is then taken apart element by element. Damaged input goes to
 * DecodeTaggedValue and to TaggedValueReader, which must both refuse it. The last test covers what
 * the encoder itself refuses.
 */
#include "core/store/tagged_value.h"

#include <gtest/gtest.h>

#include <string>

#include "store_bytes.h"

namespace zunta {
namespace {

using testing::ArrayHeader;
using testing::I32;
using testing::U16;

std::string Encoded(const TaggedValue& value) {
  std::string out;
  EXPECT_TRUE(EncodeTaggedValue(value, out));
  return out;
}

// Each tag's bytes are what other instances of the program read and write: exact, both ways.
TEST(TaggedValue, EveryTagByteForByte) {
  // The tag comes first in two bytes. Currency is stored in ten-thousandths, so 500 becomes
  // 5000000, and the count before a text is 4 for Кира, one for each letter.
  const struct {
    const char* name;
    TaggedValue value;
    std::string bytes;
  } cases[] = {
      {"empty", TaggedValue(), U16(0)},
      {"int16", TaggedValue::FromInteger(-2), U16(2) + U16(0xFFFE)},
      {"int32", TaggedValue::FromLong(0x01020304), U16(3) + "\x04\x03\x02\x01"},
      {"double", TaggedValue::FromDouble(450.0), U16(5) + testing::F64(450.0)},
      {"currency", TaggedValue::FromCurrency(Currency::FromWhole(500)),
       U16(6) + testing::I64(5000000)},
      {"text", TaggedValue::FromText("Кира"), U16(8) + U16(4) + std::string(testing::kKira)},
      {"empty text", TaggedValue::FromText(""), U16(8) + U16(0)},
      {"texts", TaggedValue::FromTexts({std::string(testing::kZunta), "ab"}),
       ArrayHeader(0x2008, 2) + U16(5) + std::string(testing::kZunta) + U16(2) + "ab"},
      {"values",
       TaggedValue::FromValues({TaggedValue(), TaggedValue::FromLong(7),
                                TaggedValue::FromValues({TaggedValue::FromInteger(1)})}),
       ArrayHeader(0x200C, 3) + U16(0) + U16(3) + I32(7) + ArrayHeader(0x200C, 1) + U16(2) +
           U16(1)},
      {"no values", TaggedValue::FromValues({}), ArrayHeader(0x200C, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encoded(c.value), c.bytes) << c.name;
    // Read at an offset behind other bytes, as the stores read at 30 and 64.
    const std::string file = "prefix" + c.bytes + "tail";
    const auto decoded = DecodeTaggedValue(file, 6);
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(decoded->value, c.value) << c.name;
    // The end is a position in the whole string, not a length: the empty value takes 2 bytes from
    // offset 6 and ends at 8, with the tail left unread.
    EXPECT_EQ(decoded->end, 6 + c.bytes.size()) << c.name;
  }
}

// Nested arrays of values come back element for element, each with its own tag.
TEST(TaggedValue, NestedArraysKeepEachElementsTag) {
  const std::string bytes =
      ArrayHeader(0x200C, 2) + U16(0) +
      testing::ValueArray({testing::TextValue(testing::kMila), testing::CurrencyValue(400),
                           testing::DoubleValue(425.0), testing::IntegerValue(3)});
  const auto decoded = DecodeTaggedValue(bytes, 0);
  ASSERT_TRUE(decoded);
  const auto* outer = decoded->value.ValueArray();
  ASSERT_NE(outer, nullptr);
  ASSERT_EQ(outer->size(), 2u);
  EXPECT_EQ((*outer)[0].Tag(), ValueTag::kEmpty);
  const auto* record = (*outer)[1].ValueArray();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->size(), 4u);
  EXPECT_EQ((*record)[0].TextValue(), "Мила");
  EXPECT_EQ((*record)[1].CurrencyValue(), Currency::FromWhole(400));
  EXPECT_EQ((*record)[2].DoubleValue(), 425.0);
  EXPECT_EQ((*record)[3].IntegerValue(), 3);
  EXPECT_FALSE((*record)[3].LongValue());  // a 16-bit integer answers only as one
}

// Damaged bytes give no value and no crash, and never an allocation the bytes cannot back.
TEST(TaggedValue, DamagedBytesGiveNoValue) {
  std::string endless;
  // Each header announces one element, which is the next header, so recursion without a limit
  // would go 100000 levels deep.
  for (int i = 0; i < 100000; ++i) endless += ArrayHeader(0x200C, 1);
  std::string deepButFinite;
  // This string is complete, with an empty value at its core, so only the nesting limit can refuse
  // it.
  for (int i = 0; i < kMaxArrayNesting + 1; ++i) deepButFinite += ArrayHeader(0x200C, 1);
  deepButFinite += U16(0);
  // The counts must be held against the bytes left: 0x40000000 values need at least 2 bytes each,
  // 2 GiB in all, while 4 bytes follow. The case with lower bound 1 has its whole element and is
  // refused for its shape alone.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"half a tag", "\x08"},
      {"unknown tag", U16(7) + "abcd"},
      {"array of integers", ArrayHeader(0x2002, 1) + U16(1)},
      {"int32 cut", U16(3) + "\x01\x02"},
      {"currency cut", U16(6) + "\x01\x02\x03\x04\x05\x06\x07"},
      {"text longer than the bytes", U16(8) + U16(0xFFFF) + "abc"},
      {"text count beyond the bytes", ArrayHeader(0x2008, 0x7FFFFFFF) + U16(0)},
      {"value count beyond the bytes", ArrayHeader(0x200C, 0x40000000) + U16(0) + U16(0)},
      {"negative count", ArrayHeader(0x2008, -1)},
      {"two dimensions", U16(0x2008) + U16(2) + I32(1) + I32(0) + U16(0)},
      {"lower bound 1", U16(0x2008) + U16(1) + I32(1) + I32(1) + U16(0)},
      {"element cut", ArrayHeader(0x2008, 2) + U16(1) + "a" + U16(3) + "ab"},
      {"nested without end", endless},
      {"nested too deep", deepButFinite},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeTaggedValue(c.bytes, 0)) << c.name;
    TaggedValueReader reader(c.bytes);
    EXPECT_FALSE(reader.SkipValue()) << c.name;
    // A failed skip must not move the reader: in "element cut" the first text is whole and the
    // second lacks a byte, yet the offset stays 0.
    EXPECT_EQ(reader.Offset(), 0u) << c.name;
  }
  // Every cut of a valid nested value is incomplete.
  const std::string whole = testing::ValueArray({testing::EmptyValue(), testing::TextValue("ab"),
                                                 testing::ValueArray({testing::LongValue(1)})});
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(DecodeTaggedValue(whole.substr(0, size), 0)) << size;
  }
  EXPECT_FALSE(DecodeTaggedValue(whole, whole.size() + 1));
}

// A value the encoding cannot carry is refused whole, leaving nothing half written.
TEST(TaggedValue, RefusesWhatCannotBeReadBack) {
  std::string out = "kept";
  // The length field has 16 bits, so 65536 would wrap to 0 and read back as an empty text.
  EXPECT_FALSE(EncodeTaggedValue(TaggedValue::FromTextBytes(std::string(65536, 'a')), out));
  // The text that is too long sits behind headers and a text that do encode, so output written
  // along the way would leave part of an array after "kept".
  EXPECT_FALSE(EncodeTaggedValue(
      TaggedValue::FromValues({TaggedValue::FromTexts({"a", std::string(70000, 'b')})}), out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(EncodeTaggedValue(TaggedValue::FromTextBytes(std::string(65535, 'a')), out));
  // Encoding appends: 4 bytes of "kept", 2 of tag, 2 of length and the longest text that fits,
  // 65543 in all.
  EXPECT_EQ(out.size(), 4u + 4 + 65535);
}

}  // namespace
}  // namespace zunta
