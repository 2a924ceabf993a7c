#include "core/players/code_page_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text/code_page.h"
#include "core/text/text_order.h"

namespace zunta {
namespace {

// The answer the shortcut must give: a wrong one puts a new pupil in another place of the players
// file than every other instance and the older program would.
bool Expected(const CodePageOrder& order, const std::string& bytes) {
  return SortsBefore(order.Text(), FromCodePage(bytes));
}

TEST(CodePageOrder, AgreesWithTheCollatorOnEveryPairOfBytes) {
  for (int a = 0; a < 256; ++a) {
    const CodePageOrder order(FromCodePage(std::string(1, static_cast<char>(a))));
    for (int b = 0; b < 256; ++b) {
      const std::string bytes(1, static_cast<char>(b));
      ASSERT_EQ(order.SortsBefore(bytes), Expected(order, bytes)) << a << " " << b;
    }
  }
}

// Texts of letters in both cases, Ё and Е, digits, Latin, a space, the hyphen and the apostrophe,
// a soft hyphen (which weighs nothing), a no-break space, a control byte and a dash: random ones,
// one changed in a single place, and one that begins with the other, so that every way out of the
// comparison is taken.
TEST(CodePageOrder, AgreesWithTheCollatorOnMixedTexts) {
  const std::string alphabet =
      "aAzZ09 -'\xC0\xE0\xC5\xE5\xA8\xB8\xC9\xE9\xDF\xFF\xEA\xCA\xAD\xA0\x01\x96\x92";
  std::mt19937 random(2024);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  const auto randomText = [&](int n) {
    std::string text;
    for (; n > 0; --n) text.push_back(alphabet[pick(random)]);
    return text;
  };
  int before = 0;
  int after = 0;
  for (int i = 0; i < 40000; ++i) {
    const std::string query = randomText(length(random));
    std::string bytes;
    switch (i % 4) {
      case 0:
        bytes = randomText(length(random));
        break;
      case 1:
        bytes = query;
        if (!bytes.empty()) bytes[random() % bytes.size()] = alphabet[pick(random)];
        break;
      case 2:
        bytes = query + randomText(1 + static_cast<int>(random() % 3));
        break;
      default:
        bytes = query.substr(0, query.size() / 2);
        break;
    }
    const CodePageOrder order(FromCodePage(query));
    const bool expected = Expected(order, bytes);
    ASSERT_EQ(order.SortsBefore(bytes), expected) << i;
    (expected ? before : after) += 1;
  }
  EXPECT_GT(before, 5000);
  EXPECT_GT(after, 5000);
}

// The orders the players file is kept in, as the collator gives them.
TEST(CodePageOrder, OrdersPseudonymsAsTheCollator) {
  struct Case {
    const char* text;
    const char* other;
    bool before;
  };
  const Case cases[] = {
      {"Кира", "Мила", true},
      {"мила", "Кира", false},
      {"Кир", "Кира", true},
      {"Кира", "КИРА", false},
      {"7Б", "Anna", true},
      {"Anna", "Анна", true},
      {"Анна", "Anna", false},
      {"елка", "Ёлка", true},
      {"Ёлка", "елки", true},
      {"Аннамария", "Анна'Мария", true},
      {"Анна'Мария", "Анна-Мария", true},
      {"Анна-Мария", "Аннамария", false},
      {"Иван Петров", "Иванов", true},
      {"Ω", "?", false},
  };
  for (const Case& c : cases) {
    const CodePageOrder order(c.text);
    EXPECT_EQ(order.SortsBefore(ToCodePage(c.other)), c.before) << c.text << " / " << c.other;
    EXPECT_EQ(order.SortsBefore(ToCodePage(c.other)), SortsBefore(order.Text(), c.other))
        << c.text << " / " << c.other;
  }
  // A soft hyphen weighs nothing: the text with it is the same text, before neither.
  const CodePageOrder ivan("Иван");
  EXPECT_FALSE(ivan.SortsBefore(ToCodePage("Иван") + "\xAD"));
  EXPECT_FALSE(
      CodePageOrder(FromCodePage(ToCodePage("Иван") + "\xAD")).SortsBefore(ToCodePage("Иван")));
}

}  // namespace
}  // namespace zunta
