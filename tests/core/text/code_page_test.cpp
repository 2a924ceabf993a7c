#include "core/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

// The conversion is the only bridge between the files' bytes and the program's texts.
TEST(CodePage, CyrillicRoundTripsThroughItsBytes) {
  const std::string text = "Ёлка и ёжик: Съешь же ещё этих мягких булок";
  const std::string bytes = ToCodePage(text);
  ASSERT_EQ(bytes.size(), 43u);                           // one byte a character
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xA8);  // Ё
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xEB);  // л
  EXPECT_EQ(FromCodePage(bytes), text);
}

TEST(CodePage, EveryDefinedByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) {
    if (b != 0x98) all.push_back(static_cast<char>(b));  // 0x98 is undefined in the code page
  }
  EXPECT_EQ(ToCodePage(FromCodePage(all)), all);
}

TEST(CodePage, CharactersWithoutAByteBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"日本", "??"}, {"a😀b", "a?b"},
      {"ü", "?"},     {"\xFF\xFE", "??"},  // malformed UTF-8
      {"", ""},       {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToCodePage(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(CodePage, KnownBytesReadAsTheirLetters) {
  EXPECT_EQ(FromCodePage("\xC0\xDF\xE0\xFF"), "АЯая");
  EXPECT_EQ(FromCodePage("\xB9"), "№");
  EXPECT_EQ(FromCodePage("\x97"), "—");
  EXPECT_EQ(FromCodePage(""), "");
}

}  // namespace
}  // namespace zunta
