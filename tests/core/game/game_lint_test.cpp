#include "core/game/game_lint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/game_source.h"
#include "core/game/zunta_game.h"

namespace zunta {
namespace {

// Three definitions of four parts whose rule time averages 7.5 s: (7.5 + 8 + 7) / 3.
const std::string kCleanBody =
    "Квадрат —\n"             // line 5
    "прямоугольник,\n"        // 6
    "у которого\n"            // 7
    "все стороны равны\n"     // 8
    "\n"                      //
    "Ромб —\n"                // 10
    "параллелограмм,\n"       // 11
    "все стороны которого\n"  // 12
    "равны между собой\n"     // 13
    "\n"                      //
    "Отрезок —\n"             // 15
    "часть прямой,\n"         // 16
    "ограниченная\n"          // 17
    "двумя точками\n";        // 18

std::string Header(const std::string& time = "Time = 7.5\n",
                   const std::string& id = "0123456789ABCDEF0123456789ABCDEF") {
  return "ID = " + id + "\nSubtitle = Проверка\n" + time + "\n";
}

// Keeps the parsed game and its source beside the warnings, so that a test can build another
// GameLint from the same pair.
struct Linted {
  ZUNTAGame game;
  GameSource source;
  std::vector<LintWarning> warnings;
};

// Fills its argument and returns void because ASSERT_TRUE may be used only in a void function.
// When parsing fails it returns early, the warnings stay empty and the caller runs on, with the
// parser's line and message in the test output.
void LintSource(const std::string& text, Linted& linted) {
  ASSERT_TRUE(linted.source.ParseSource(text, linted.game))
      << linted.source.Problem().Line << ": " << linted.source.Problem().Message;
  linted.warnings = GameLint(linted.game, linted.source).Warnings();
}

// Renders each warning as "line (definition): message", to be shown when an expectation fails.
std::string Listing(const std::vector<LintWarning>& warnings) {
  std::string text;
  for (const LintWarning& w : warnings) {
    text += std::to_string(w.Line) + " (" + std::to_string(w.Definition) + "): " + w.Message + "\n";
  }
  return text;
}

// One fragment that a warning at this line must contain. Two entries with the same line describe
// two fragments of a single warning, not two warnings.
struct Expected {
  int line;
  std::string text;
};

// Each fault a teacher makes is reported once, at the line to fix, with what to do; a game
// without any fault gets no warning at all.
TEST(GameLint, EachFaultIsReportedAtItsLine) {
  const struct {
    const char* what;
    std::string source;
    std::vector<Expected> expected;
  } cases[] = {
      {"clean", Header() + kCleanBody, {}},
      {"a long term over two parts, the second in lower case, is no missing blank line",
       Header() +
           "Прямоугольник,\nу которого все стороны равны, —\nэто квадрат\nс четырьмя углами\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {}},
      {"two parts with the same text",
       Header() + "Квадрат —\nпрямоугольник,\nвсе стороны равны\nвсе стороны равны\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {{8, "\"все стороны равны\" is in this definition twice (also line 7)"}}},
      {"a single function word",
       Header() + "Квадрат —\nпрямоугольник,\nу\nкоторого все стороны равны\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {{7, "the part \"у\" is a single function word"}}},
      {"a function word with punctuation around it",
       Header() + "Квадрат —\nпрямоугольник, у которого\nвсе стороны равны,\nИ,\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {{8, "the part \"И,\" is a single function word"}}},
      {"only punctuation",
       Header() + "Квадрат\n—\nпрямоугольник, у которого\nвсе стороны равны\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {{6, "the part \"—\" has no letter or digit"}}},
      {"an empty part",
       Header() + "Квадрат —\nпрямоугольник,\n\\e\nу которого все стороны равны\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {{7, "the part \"\" has no letter or digit"}}},
      {"fewer than three parts",
       Header() + kCleanBody.substr(0, kCleanBody.find("Отрезок")) +
           "Отрезок —\nчасть прямой, ограниченная двумя точками\n",
       {{15, "this definition has 2 parts, too few"}}},
      {"an empty definition has no parts",
       Header() + kCleanBody + "\n\\e\n",
       {{20, "this definition has 0 parts"}}},
      {"Time far below the rule",
       Header("Time = 2\n") + kCleanBody,
       {{3, "Time = 2 s per definition is far from the 7.5 s that its definitions need"},
        {3, "set Time between 5.7 and 11.2, such as 7.5"}}},
      {"Time far above the rule",
       Header("Time = 11.5\n") + kCleanBody,
       {{3, "Time = 11.5 s per definition is far from the 7.5 s"}}},
      {"Time just inside both ends", Header("Time = 5.625\n") + kCleanBody, {}},
      {"Time left out gives the default",
       Header("Size = 16\n") + kCleanBody,
       {{0, "the header has no Time line, so the game allows 1 s per definition, far from"}}},
      {"the README's example ID",
       Header("Time = 7.5\n", "5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E") + kCleanBody,
       {{1, "this ID is the example of the README"}}},
      {"the same term twice, letter case and dash aside",
       Header() + kCleanBody.substr(0, kCleanBody.find("Отрезок")) +
           "квадрат\nчасть прямой,\nограниченная\nдвумя точками\n",
       {{15, "\"квадрат\" is defined twice in this game (also line 5)"}}},
      {"a forgotten blank line: a term inside a definition, and far more parts",
       Header("Time = 9\n") + "Квадрат —\nпрямоугольник,\nу которого\nвсе стороны равны\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")) +
           "\nЛуч —\nчасть прямой,\nлежащая\nпо одну сторону от точки\n",
       {{5, "this definition has 8 parts, far more than the game's usual 4"},
        {9, "the part \"Ромб —\" looks like the term of another definition"}}},
      {"a forgotten blank line between two short definitions of a game of five-part ones",
       Header("Time = 9\n") +
           "Квадратом называют\nпрямоугольник,\nу которого\nвсе стороны равны\n"
           "Ромбом называют\nпараллелограмм,\nвсе стороны которого\nравны между собой\n\n"
           "Отрезок —\nчасть прямой,\nограниченная\nдвумя своими\nточками\n\n"
           "Луч —\nчасть прямой,\nлежащая\nпо одну сторону\nот точки\n\n"
           "Угол —\nфигура\nиз двух лучей\nс общим\nначалом\n",
       {{5, "this definition has 8 parts, far more than the game's usual 5"}}},
      {"seven parts among four-part ones: long, not merged",
       Header("Time = 9\n") +
           "Квадрат —\nпрямоугольник,\nу которого\nвсе четыре стороны\nравны\nи все "
           "углы\nпрямые\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {}},
      {"far more parts without a term among them",
       Header() +
           "Квадрат —\nпрямоугольник,\nу которого\nвсе четыре стороны\nравны\nи все\nчетыре угла\n"
           "прямые\n\n" +
           kCleanBody.substr(kCleanBody.find("Ромб")),
       {{5, "this definition has 8 parts, far more than the game's usual 4"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Linted linted;
    LintSource(c.source, linted);
    std::vector<int> lines;
    for (const Expected& e : c.expected) {
      if (lines.empty() || lines.back() != e.line) lines.push_back(e.line);
    }
    // The exact count makes any extra warning a failure. This is why the cases with merged
    // definitions set Time = 9: the first of them needs (15.5 + 7 + 8.5) / 3, about 10.3 s, and
    // the usual 7.5 would draw a time warning as well.
    ASSERT_EQ(linted.warnings.size(), lines.size()) << Listing(linted.warnings);
    for (const Expected& e : c.expected) {
      bool found = false;
      // Looks through all the warnings, so their order does not matter here.
      for (const LintWarning& w : linted.warnings) {
        found = found || (w.Line == e.line && w.Message.find(e.text) != std::string::npos);
      }
      EXPECT_TRUE(found) << e.line << ": " << e.text << "\n" << Listing(linted.warnings);
    }
  }
}

// A game read from its file has no source lines: warnings name the definition instead.
TEST(GameLint, WithoutASourceWarningsNameDefinitions) {
  ZUNTAGame game;
  game.SetID("0123456789ABCDEF0123456789ABCDEF");
  game.SetSubtitle("Проверка");
  // The two definitions need 5.5 s and 6 s, 5.75 on average. 4.5 is close enough to draw no time
  // warning, which leaves the repeated term as the single one.
  game.SetTime5(4.5f);
  // The parts of a task are separated by CR LF. The first term has a dash and the second has none,
  // yet they count as the same term.
  game.AddTask("Луч —\r\nчасть прямой\r\nс началом");
  game.AddTask("Луч\r\nполупрямая\r\nс началом в точке");
  const GameSource noSource;
  const std::vector<LintWarning> warnings = GameLint(game, noSource).Warnings();
  ASSERT_EQ(warnings.size(), 1u) << Listing(warnings);
  EXPECT_EQ(warnings[0].Line, 0);
  // Definitions are numbered from 1. The warning belongs to the later one and names the earlier in
  // its text, as the line-based warnings do.
  EXPECT_EQ(warnings[0].Definition, 2);
  EXPECT_NE(warnings[0].Message.find("(also definition 1)"), std::string::npos)
      << warnings[0].Message;

  game.SetTime5(1.0f);
  const std::vector<LintWarning> time = GameLint(game, noSource).Warnings();
  ASSERT_FALSE(time.empty());
  // A warning about the whole game carries definition 0, and it comes before those about single
  // definitions.
  EXPECT_EQ(time[0].Definition, 0);
  // rfind with position 0 can match only at the very start, so this checks that the message begins
  // with the text.
  EXPECT_EQ(time[0].Message.rfind("Time = 1 s per definition is far", 0), 0u) << time[0].Message;
}

// Another game of the library with this ID would mix results with it; one with this subtitle
// hides it from the list. Games read from files pad their IDs with blanks.
TEST(GameLint, ComparesIdAndSubtitleWithTheRestOfTheLibrary) {
  Linted linted;
  LintSource(Header() + kCleanBody, linted);
  const GameLint lint(linted.game, linted.source);
  // In the first row the ID differs in just its first four characters, and that is enough to be
  // another game. The messages quote this game's own spelling of the subtitle, "Проверка", even
  // where the neighbour writes it in capitals.
  const struct {
    const char* what;
    LintNeighbour other;
    std::vector<Expected> expected;
  } cases[] = {
      {"different", {"002-b", "FFFF456789ABCDEF0123456789ABCDEF", "Другая"}, {}},
      {"same ID",
       {"Data/002-b", "0123456789ABCDEF0123456789ABCDEF", "Другая"},
       {{1, "this ID is also the ID of Data/002-b; the results of the two games would mix"}}},
      {"same ID in lower case",
       {"003-c", "0123456789abcdef0123456789abcdef", "Третья"},
       {{1, "also the ID of 003-c"}}},
      {"same subtitle in other letter case",
       {"004-d.txt", "FFFF456789ABCDEF0123456789ABCDEF", "ПРОВЕРКА"},
       {{2, "the subtitle \"Проверка\" is also that of 004-d.txt"}}},
      {"both",
       {"005-e", "0123456789ABCDEF0123456789ABCDEF", "проверка"},
       {{1, "also the ID of 005-e"}, {2, "also that of 005-e"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<LintWarning> warnings = lint.CompareWith({c.other});
    ASSERT_EQ(warnings.size(), c.expected.size()) << Listing(warnings);
    for (size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_EQ(warnings[i].Line, c.expected[i].line);
      EXPECT_NE(warnings[i].Message.find(c.expected[i].text), std::string::npos)
          << warnings[i].Message;
    }
  }
  // A game file pads a short ID with blanks; it is the same ID as the source's.
  ZUNTAGame shortId;
  // Three characters and 29 blanks make up the 32 of the stored field. Both subtitles are empty
  // here, and the count of 1 shows that this adds no second warning.
  shortId.SetID("ABC");
  const GameSource noSource;
  EXPECT_EQ(
      GameLint(shortId, noSource).CompareWith({{"x", "ABC" + std::string(29, ' '), ""}}).size(),
      1u);
  // A game without an ID shares none, even with another that has none.
  ZUNTAGame noId;
  // The neighbour's ID is empty too and its subtitle differs, so a warning could come only from
  // treating two missing IDs as equal.
  noId.SetSubtitle("Одна");
  EXPECT_TRUE(GameLint(noId, noSource).CompareWith({{"x", "", "Другая"}}).empty());
}

// The time rule counts words a pupil reads (a dash is none) and parts a pupil presses.
TEST(GameLint, TheTimeRuleCountsWordsAndParts) {
  // Words are parted by blanks, a tab and a no-break space among them, and a piece without a
  // letter or digit is not counted. Hence "a — b" has 2 words, and a comma or hyphen inside a
  // piece, as in "2,5" and "из-за", does not split it.
  const struct {
    const char* text;
    int words;
  } words[] = {
      {"", 0},       {"—", 0},          {"Треугольник —", 1}, {"a — b", 2}, {"  x,  y ", 2},
      {"2,5 см", 2}, {"из-за того", 2}, {"(т. е.)", 2},       {"«» …", 0},  {"ab\tcd\u00A0ef", 3}};
  for (const auto& w : words) EXPECT_EQ(GameLint::WordCount(w.text), w.words) << w.text;

  ZUNTAGame game;
  // A game without tasks gives 0 and not the result of a division by zero.
  EXPECT_EQ(GameLint::RuleTime(game), 0.0);
  // The figures fit half a second for each word and one second for each part: 3 × 0.5 + 2 = 3.5
  // here and 5 × 0.5 + 3 = 5.5 for the next task. RuleTime is the average over the tasks, so 4.5
  // for the two.
  game.AddTask("Луч —\r\nчасть прямой");              // 3 words, 2 parts: 3.5 s
  game.AddTask("Угол —\r\nфигура\r\nиз двух лучей");  // 5 words, 3 parts: 5.5 s
  EXPECT_DOUBLE_EQ(GameLint::RuleTime(game), 4.5);
  game.AddTask("");  // no parts, no words
  // The empty task adds no time but still counts in the divisor: (3.5 + 5.5 + 0) / 3 = 3.
  EXPECT_DOUBLE_EQ(GameLint::RuleTime(game), 3.0);
}

// Function words are a fixed list; a word with a meaning of its own, or more than one word, is
// a part worth a tile.
TEST(GameLint, FunctionWordsAreThoseOfTheList) {
  // Letter case and surrounding punctuation are ignored, as "ЕЩЁ" and "И," show. Two words are
  // refused even when one of them is on the list, as in "у которого". A dash or an empty part is
  // no function word either; the table test above expects a different warning for those.
  const struct {
    const char* part;
    bool function;
  } cases[] = {{"и", true},         {"И,", true},          {"«но»", true},  {"из-за", true},
               {"ЕЩЁ", true},       {"которого", true},    {"The", true},   {"of", true},
               {"Which", true},     {"у которого", false}, {"угол", false}, {"—", false},
               {"", false},         {"x", false},          {"2", false},    {"is", false},
               {"изо всех", false}, {"Это", true}};
  for (const auto& c : cases) EXPECT_EQ(GameLint::IsFunctionWord(c.part), c.function) << c.part;
}

}  // namespace
}  // namespace zunta
