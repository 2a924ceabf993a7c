#include "core/text/code_page.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <unicode/ucnv.h>
#include <unicode/utf8.h>
#endif

#include <memory>
#include <random>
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

#if defined(_WIN32)

// ICU is the reference that the conversion agrees with elsewhere; the Windows build has none.
// That both halves write the same bytes for the texts of the store files is shown by the mixed
// class test, where Linux and Windows instances write and read one players and results file.
TEST(CodePage, AgreesWithTheConverterOnEveryCharacterAndByte) {
  GTEST_SKIP() << "compares with ICU's converter, which the Windows build does not have";
}

TEST(CodePage, AgreesWithTheConverterOnMalformedText) {
  GTEST_SKIP() << "compares with ICU's converter, which the Windows build does not have";
}

#else

// ICU's own converters, opened for each call: what the conversion must agree with.
struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Opened once for the test, reset for every conversion.
class IcuReference {
 public:
  IcuReference() {
    UErrorCode status = U_ZERO_ERROR;
    codePage_.reset(ucnv_open("windows-1251", &status));
    utf8_.reset(ucnv_open("UTF-8", &status));
    ucnv_setSubstChars(codePage_.get(), "?", 1, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  }

  std::string ToCodePage(const std::string& utf8) const {
    ucnv_reset(codePage_.get());
    ucnv_reset(utf8_.get());
    UErrorCode status = U_ZERO_ERROR;
    std::string out(utf8.size() + 1, '\0');
    char* end = out.data();
    const char* in = utf8.data();
    ucnv_convertEx(codePage_.get(), utf8_.get(), &end, out.data() + out.size(), &in,
                   utf8.data() + utf8.size(), nullptr, nullptr, nullptr, nullptr, true, true,
                   &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
  }

  std::string FromCodePage(const std::string& bytes) const {
    ucnv_reset(codePage_.get());
    UErrorCode status = U_ZERO_ERROR;
    std::string out(bytes.size() * 3 + 1, '\0');
    const int32_t length =
        ucnv_toAlgorithmic(UCNV_UTF8, codePage_.get(), out.data(), static_cast<int32_t>(out.size()),
                           bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<size_t>(length));
    return out;
  }

 private:
  Converter codePage_;
  Converter utf8_;
};

// The tables made once must give what ICU's converter gives, for every character there is.
TEST(CodePage, AgreesWithTheConverterOnEveryCharacterAndByte) {
  const IcuReference icu;
  for (UChar32 point = 1; point <= 0x10FFFF; ++point) {
    if (U_IS_SURROGATE(point)) continue;
    char utf8[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(utf8, length, point);
    const std::string text(utf8, static_cast<size_t>(length));
    ASSERT_EQ(ToCodePage(text), icu.ToCodePage(text)) << "U+" << std::hex << point;
  }
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    ASSERT_EQ(FromCodePage(one), icu.FromCodePage(one)) << byte;
  }
}

// Malformed UTF-8 turns into as many '?' as the converter makes of it: a stored pseudonym's
// length must not depend on which of the two read it.
TEST(CodePage, AgreesWithTheConverterOnMalformedText) {
  const IcuReference icu;
  const std::string cases[] = {"\xFF",
                               "\xC0\x80",
                               "\xE0\x80\x80",
                               "\xED\xA0\x80",
                               "\xF4\x90\x80\x80",
                               "\xF0\x9F\x98",
                               "a\xD0",
                               "\xD0"
                               "a",
                               "\x80\x80",
                               "\xE2\x80",
                               "\xC1\xBF",
                               "\xF8\x88\x80\x80\x80"};
  for (const std::string& text : cases) EXPECT_EQ(ToCodePage(text), icu.ToCodePage(text)) << text;
  std::mt19937 random(1251);
  // Mostly bytes that begin or continue sequences, so that broken ones are common.
  const std::string alphabet = "a\x80\x9F\xA0\xBF\xC2\xD0\xD1\xE0\xE2\xED\xEF\xF0\xF4\xFF";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = static_cast<int>(random() % 8); n > 0; --n) text.push_back(alphabet[pick(random)]);
    ASSERT_EQ(ToCodePage(text), icu.ToCodePage(text)) << i;
  }
}

#endif

}  // namespace
}  // namespace zunta
