#include "core/game/text_scramble.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game/game_file_format.h"
#include "core/text/code_page.h"
#include "game_fixture.h"

namespace zunta {
namespace {

// The table is part of the file format: every byte must keep the partner it has always had.
TEST(TextScramble, TableIsThePinnedPairingWithoutFixedPoints) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    EXPECT_EQ(ScrambleByte(byte), testing::kPinnedScramble[byte]) << b;
    EXPECT_NE(ScrambleByte(byte), byte) << b;
    EXPECT_EQ(ScrambleByte(ScrambleByte(byte)), byte) << b;
  }
}

// Scrambling is its own inverse over every byte value, and keeps the length.
TEST(TextScramble, ScrambleThenUnscrambleGivesEveryByteBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string scrambled = ScrambleText(all);
  ASSERT_EQ(scrambled.size(), all.size());
  EXPECT_NE(scrambled, all);
  EXPECT_EQ(UnscrambleText(scrambled), all);
  EXPECT_EQ(ScrambleText(UnscrambleText(all)), all);
  EXPECT_EQ(ScrambleText(""), "");
  EXPECT_EQ(UnscrambleText(""), "");
}

// The table-driven decoding of the reader must agree with the text layer for every byte.
TEST(TextScramble, StoredTextDecodingAgreesWithTheCodePage) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(DecodeStoredText(byte), FromCodePage(UnscrambleText(byte))) << b;
    EXPECT_EQ(DecodePlainText(byte), FromCodePage(byte)) << b;
  }
  const std::string text = "Треугольник — это многоугольник, 3 стороны! ©№";
  EXPECT_EQ(DecodeStoredText(EncodeStoredText(text)), text);
  EXPECT_EQ(EncodeStoredText(text), ScrambleText(ToCodePage(text)));
}

}  // namespace
}  // namespace zunta
