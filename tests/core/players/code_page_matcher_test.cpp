#include "core/players/code_page_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text/code_page.h"
#include "core/text/text_order.h"

namespace zunta {
namespace {

// The byte-table shortcut must never disagree with the collator: a wrong "same" would update
// another player's record, a wrong "different" would store a pseudonym twice.
TEST(CodePageMatcher, AgreesWithTheCollatorOnEveryPairOfBytes) {
  for (int a = 1; a < 256; ++a) {
    const std::string query = FromCodePage(std::string(1, static_cast<char>(a)));
    const CodePageMatcher matcher(query);
    for (int b = 0; b < 256; ++b) {
      const std::string bytes(1, static_cast<char>(b));
      ASSERT_EQ(matcher.Matches(bytes), SameText(matcher.Text(), FromCodePage(bytes)))
          << a << " " << b;
    }
  }
}

// The same code-page text with the case of some letters changed.
std::string OtherCases(std::string text, std::mt19937& random) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (random() % 2 == 0) continue;
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0xC0) {
      c = static_cast<char>(byte ^ 0x20);
    } else if (byte == 0xA8 || byte == 0xB8) {
      c = static_cast<char>(byte ^ 0x10);  // Ё and ё
    }
  }
  return text;
}

// Texts of several characters, plain and not, the same length and not.
TEST(CodePageMatcher, AgreesWithTheCollatorOnMixedTexts) {
  // Letters in both cases, Ё and Е, a soft hyphen, a no-break space, a control byte, a dash.
  const std::string alphabet = "aAzZ09 -\xC0\xE0\xC5\xE5\xA8\xB8\xC9\xE9\xDF\xFF\xAD\xA0\x01\x96";
  std::mt19937 random(1234);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  // Up to twenty bytes: texts compared eight bytes at a time, with and without a rest.
  std::uniform_int_distribution<int> length(0, 20);
  const auto randomText = [&] {
    std::string text;
    for (int n = length(random); n > 0; --n) text.push_back(alphabet[pick(random)]);
    return text;
  };
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string query = randomText();
    std::string bytes = randomText();
    // Often the same letters in other cases, so that both answers occur.
    if (i % 2 == 0) bytes = OtherCases(query, random);
    const CodePageMatcher matcher(FromCodePage(query));
    const bool expected = SameText(matcher.Text(), FromCodePage(bytes));
    ASSERT_EQ(matcher.Matches(bytes), expected) << i;
    matched += expected ? 1 : 0;
  }
  EXPECT_GT(matched, 1000);
}

// A record's texts with the record's other bytes before them: MatchesInRecord reads the eight
// bytes that end where the text ends, and what lies before a shorter text must change nothing.
TEST(CodePageMatcher, MatchesInRecordIgnoresTheBytesBeforeTheText) {
  const std::string alphabet = "aAzZ09 -\xC0\xE0\xC5\xE5\xA8\xB8\xC9\xE9\xDF\xFF\xAD\xA0\x01\x96";
  std::mt19937 random(4321);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  const auto randomText = [&](int n) {
    std::string text;
    for (; n > 0; --n) text.push_back(alphabet[pick(random)]);
    return text;
  };
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string query = randomText(length(random));
    // The same text in other cases, another text of the same length, or one of another length.
    std::string bytes = OtherCases(query, random);
    if (i % 3 == 1) bytes = randomText(static_cast<int>(query.size()));
    if (i % 3 == 2) bytes = randomText(length(random));
    // Before it, the query's own bytes or others: a reader that took them for the text's would
    // answer differently for one or the other.
    const std::string before = i % 2 == 0 ? randomText(8) : (std::string(8, 'a') + query);
    const std::string record = before + bytes;
    const std::string_view text = std::string_view(record).substr(before.size());
    const CodePageMatcher matcher(FromCodePage(query));
    const bool expected = SameText(matcher.Text(), FromCodePage(bytes));
    ASSERT_EQ(matcher.MatchesInRecord(text), expected) << i;
    matched += expected ? 1 : 0;
  }
  EXPECT_GT(matched, 1000);
}

// Every byte at every place of texts longer than a word, against a text of plain letters of the
// same length and one byte longer: the comparison of eight bytes at a time must see what the
// collator sees wherever a byte lies.
TEST(CodePageMatcher, AgreesWithTheCollatorOnEveryByteAtEveryPlace) {
  const std::string base = ToCodePage("Игрок-Ученик0517");  // 16 bytes, all plain
  const CodePageMatcher same(FromCodePage(base));
  const CodePageMatcher longer(FromCodePage(base + "a"));
  for (size_t place = 0; place < base.size(); ++place) {
    for (int b = 0; b < 256; ++b) {
      std::string bytes = base;
      bytes[place] = static_cast<char>(b);
      const std::string text = FromCodePage(bytes);
      ASSERT_EQ(same.Matches(bytes), SameText(same.Text(), text)) << place << " " << b;
      ASSERT_EQ(longer.Matches(bytes), SameText(longer.Text(), text)) << place << " " << b;
    }
  }
}

// The cases the stores meet every day.
TEST(CodePageMatcher, MatchesPseudonymsWithoutRegardToCase) {
  const CodePageMatcher kira("Кира");
  EXPECT_TRUE(kira.Matches(ToCodePage("КИРА")));
  EXPECT_TRUE(kira.Matches(ToCodePage("кира")));
  EXPECT_FALSE(kira.Matches(ToCodePage("Кирилл")));
  EXPECT_FALSE(kira.Matches(ToCodePage("Кир")));
  EXPECT_FALSE(CodePageMatcher("Ёлка").Matches(ToCodePage("елка")));
  EXPECT_TRUE(CodePageMatcher("Ёлка").Matches(ToCodePage("ёЛКА")));
  // A character outside the code page is matched as it would be stored: '?'.
  EXPECT_TRUE(CodePageMatcher("Ω").Matches("?"));
}

}  // namespace
}  // namespace zunta
