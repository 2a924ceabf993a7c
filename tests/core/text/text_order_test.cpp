#include "core/text/text_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zunta {
namespace {

// The players file is shared with Windows machines, whose insertion order follows this order:
// a different order would put pseudonyms in places the other machines do not expect.
TEST(TextOrder, SortsAsARussianWindowsDoes) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"007", "Agent"},  // digits before Latin
      {"9", "a"},
      {"Zorro", "Алла"},  // Latin before Cyrillic
      {"zzz", "а"},
      {"Алла", "Яна"},    // А before Я
      {"алла", "Борис"},  // case does not lead the order
      {"Борис", "вова"},
      {"Ежик", "Ёжик"},  // Ё after Е only as an accent
      {"елка", "Ёлка"},
      {"Ёлка", "Жанна"},    // but before the next letter
      {"Ежик", "Ёлка"},     // the accent counts only when the letters tie
      {"Зунта", "Зунта1"},  // a prefix first
      {"Иван", "Йорик"},
      {"Эля", "Юля"},
      {"Юля", "Яна"},
      // Hyphens and apostrophes weigh only when the rest ties: no mark first, then ' before -.
      {"Аннамария", "Анна'Мария"},
      {"Анна'Мария", "Анна-Мария"},
      {"Аннамария", "Анна-Мария"},
      {"OBrien", "O'Brien"},
      {"O'Brien", "OBriena"},
      {"9", "-X"},
      {"X", "-X"},
      {"-X", "xa"},
      {"-X", "Y"},

      {"Анна’Мария", "Анна-Мария"},
      {"Анна-Мария", "Анна‐Мария"},
      {"Анна‐Мария", "Анна‑Мария"},
      {"Анна‑Мария", "Анна–Мария"},
      {"Анна–Мария", "Анна—Мария"},

      {"Анна-", "Анна--"},
      {"Анна-Мария", "Анна-Мари-я"},
      // A space is a character of its own, before the letters; an accent outweighs a hyphen.
      {"Анна Мария", "Анна-Мария"},
      {"Анна Мария", "Аннамария"},
      {"Е-лка", "Ёлка"},
      {"Анна!Мария", "Анна-Мария"},
      {"Анна-", "Анна."},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SortsBefore(c.before, c.after)) << c.before << " < " << c.after;
    EXPECT_FALSE(SortsBefore(c.after, c.before)) << c.after << " !< " << c.before;
    EXPECT_LT(CompareText(c.before, c.after), 0);
    EXPECT_GT(CompareText(c.after, c.before), 0);
  }
  // Two fine points of the marks' order, as the ICU half settles them: ' before ’, and among
  // texts that differ only in where a hyphen stands, the earlier hyphen first. On Windows the
  // system's own order decides (Wine's sort keys put both pairs the other way round), so there
  // the pairs need only be apart and ordered one way.
  const Case marks[] = {{"Анна'Мария", "Анна’Мария"}, {"Ан-на", "Анн-а"}};
  for (const auto& c : marks) {
    EXPECT_NE(CompareText(c.before, c.after), 0) << c.before << " / " << c.after;
    EXPECT_EQ(CompareText(c.before, c.after), -CompareText(c.after, c.before));
#if !defined(_WIN32)
    EXPECT_TRUE(SortsBefore(c.before, c.after)) << c.before << " < " << c.after;
#endif
  }
}

TEST(TextOrder, IgnoresLetterCaseOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Зунта", "зунта", true},
      {"ЗУНТА", "зунта", true},
      {"Alice", "aLICE", true},
      {"Ёлка", "ёлка", true},
      {"Ёлка", "елка", false},
      {"Алла", "Алла ", false},
      {"Петя", "Петр", false},
      {"", "", true},
      {"a", "", false},
      {"анна-мария", "АННА-МАРИЯ", true},
      {"o'brien", "O'BRIEN", true},
      {"Анна-Мария", "АннаМария", false},
      {"Анна-Мария", "Анна'Мария", false},
      {"Анна-Мария", "Анна–Мария", false},
      {"Анна-Мария", "Анна Мария", false},
      {"Ёлка-1", "елка-1", false},
      {"-", "", false},
      {"-", "'", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
    if (c.same) {
      EXPECT_FALSE(SortsBefore(c.a, c.b));
      EXPECT_FALSE(SortsBefore(c.b, c.a));
    }
  }
}

// Lookups by key must find exactly the texts SameText finds, or duplicates would slip through.
TEST(TextOrder, TextKeysAreEqualExactlyForTheSameText) {
  const std::vector<std::string> texts = {"Зунта",
                                          "зунта",
                                          "ЗУНТА",
                                          "Ёлка",
                                          "ёлка",
                                          "елка",
                                          "Алла",
                                          "Алла ",
                                          "Alice",
                                          "aLICE",
                                          "",
                                          "a",
                                          std::string(300, 'x'),
                                          std::string(300, 'X'),
                                          "\xFF\xFE",
                                          "\xEF\xBF\xBD",
                                          "Анна-Мария",
                                          "АННА-мария",
                                          "Анна'Мария",
                                          "Анна–Мария",
                                          "АннаМария",
                                          "Ан-наМария",
                                          "-",
                                          "'",
                                          "\xE2\x80"};
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      EXPECT_EQ(TextKey(a) == TextKey(b), SameText(a, b)) << a << " / " << b;
    }
  }
}

// Sorting needs a consistent order: every pair of the expected sequence in its order, whatever
// the marks, and a shuffled list sorted back into it.
TEST(TextOrder, SortsAMixedListIntoTheExpectedSequence) {
  const std::vector<std::string> expected = {
      "100",   "12",   "Alice",      "bob",       "OBrien",     "O'Brien",    "-X",
      "Zorro", "Алла", "Анна Мария", "Аннамария", "Анна'Мария", "Анна-Мария", "Анна-Мари-я",
      "Борис", "елка", "е-лка",      "ёлка",      "Яна"};
  for (size_t i = 0; i < expected.size(); ++i) {
    for (size_t j = i + 1; j < expected.size(); ++j) {
      EXPECT_LT(CompareText(expected[i], expected[j]), 0) << expected[i] << " < " << expected[j];
      EXPECT_GT(CompareText(expected[j], expected[i]), 0) << expected[j] << " > " << expected[i];
    }
  }
  std::vector<std::string> names = expected;
  std::reverse(names.begin(), names.end());
  std::rotate(names.begin(), names.begin() + 7, names.end());
  std::sort(names.begin(), names.end(),
            [](const auto& a, const auto& b) { return SortsBefore(a, b); });
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace zunta
