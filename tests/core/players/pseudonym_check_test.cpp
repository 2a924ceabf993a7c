#include "core/players/pseudonym_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zunta {
namespace {

// A pseudonym with a character outside the players file's code page would be stored as '?' and
// turn into someone else's; control characters have no place in it. Everything the code page
// holds, Cyrillic and its punctuation included, passes.
TEST(PseudonymProblem, NamesTheFirstCharacterTheFileCannotHold) {
  const struct {
    const char* nick;
    std::optional<std::string> problem;
  } cases[] = {
      {"Кира", std::nullopt},
      {"", std::nullopt},
      {"Ёжик №1", std::nullopt},   // Ё and № have bytes of their own
      {"Їжак ў €", std::nullopt},  // Ukrainian and Belarusian letters, the euro sign
      {"Jos?", std::nullopt},      // a typed '?' is a '?'
      {"  Мила  ", std::nullopt},  // spaces are the dialog's to trim
      {"José", "Символ «é» (U+00E9) нельзя сохранить в файле игроков"},
      {"Кира😀", "Символ «😀» (U+1F600) нельзя сохранить в файле игроков"},
      {"ıvan", "Символ «ı» (U+0131) нельзя сохранить в файле игроков"},
      {"éà", "Символ «é» (U+00E9) нельзя сохранить в файле игроков"},  // the first one
      {"Ки\tра", "Управляющий символ U+0009 нельзя сохранить в файле игроков"},
      {"a\x7F", "Управляющий символ U+007F нельзя сохранить в файле игроков"},
      {"a\xC2\x98", "Управляющий символ U+0098 нельзя сохранить в файле игроков"},
      {"a\xFF"
       "b",
       "Символ «\xEF\xBF\xBD» (U+FFFD) нельзя сохранить в файле игроков"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nick);
    EXPECT_EQ(PseudonymProblem(c.nick), c.problem);
  }
  // A NUL inside the text is a control character too, not its end.
  EXPECT_EQ(PseudonymProblem(std::string("Ки\0ра", 9)),
            "Управляющий символ U+0000 нельзя сохранить в файле игроков");
}

}  // namespace
}  // namespace zunta
