/*
 * Checks a game record through its public accessors: its defaults, its change flag, its numbered
 * tasks and the reading of numbers kept as text. Every test builds its own ZUNTAGame, so nothing
 * carries over between them. Saved starts true and drops on the first real change, while Clear
 * brings back both the defaults and the flag. Tasks enter through AddTask and are read back by a
 * number that starts at 1.
 */
#include "core/game/zunta_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace zunta {
namespace {

// A new or cleared record has the defaults every caller starts from; ID and TempPath survive.
TEST(ZUNTAGame, ClearSetsTheDefaultsAndKeepsIdAndTempPath) {
  ZUNTAGame game;
  EXPECT_EQ(game.Texts().size(), 10u);
  EXPECT_FALSE(game.Author().empty());
  EXPECT_FALSE(game.SoundAuthors().empty());
  EXPECT_EQ(game.TFont(), "Times New Roman");
  EXPECT_EQ(game.TSize(), 16);
  EXPECT_EQ(game.TCharset(), 204);
  EXPECT_EQ(game.Count(), 0);
  EXPECT_EQ(game.Time5(), 1.0f);
  EXPECT_TRUE(game.Saved());
  EXPECT_EQ(game.ID(), "");

  // The default author is read from the fresh record instead of being spelled out, so the check
  // after Clear holds whatever that text is.
  const std::string author = game.Author();
  game.SetID("ABC");
  game.SetTempPath("/tmp/x");
  game.SetPath("/data/001/index.vlk");
  game.SetSubtitle("Геометрия");
  game.SetTime5(3.0f);
  game.AddTask("a\r\nb");
  // This raw text would make TSize() return 0, so reading 16 after Clear shows that the stored
  // text itself was reset.
  game.SetText(GameText::TSize, "x");
  game.Clear();
  EXPECT_EQ(game.ID(), "ABC");
  EXPECT_EQ(game.TempPath(), "/tmp/x");
  EXPECT_EQ(game.Path(), "");
  EXPECT_EQ(game.Subtitle(), "");
  EXPECT_EQ(game.Author(), author);
  EXPECT_EQ(game.TSize(), 16);
  EXPECT_EQ(game.Time5(), 1.0f);
  EXPECT_EQ(game.Count(), 0);
  EXPECT_TRUE(game.Saved());
}

// Tools that build games rely on Saved: only a real change clears it.
TEST(ZUNTAGame, SettersClearSavedOnlyWhenTheValueChanges) {
  // `same` must write the value a fresh record already holds, and `changed` a different one; a new
  // default therefore needs its `same` entry updated too.
  struct Case {
    const char* name;
    std::function<void(ZUNTAGame&)> same;
    std::function<void(ZUNTAGame&)> changed;
  };
  const Case cases[] = {
      {"Author", [](ZUNTAGame& g) { g.SetAuthor(std::string(g.Author())); },
       [](ZUNTAGame& g) { g.SetAuthor("Кто-то"); }},
      {"SoundAuthors", [](ZUNTAGame& g) { g.SetSoundAuthors(std::string(g.SoundAuthors())); },
       [](ZUNTAGame& g) { g.SetSoundAuthors("x"); }},
      {"Consulting", [](ZUNTAGame& g) { g.SetConsulting(""); },
       [](ZUNTAGame& g) { g.SetConsulting("x"); }},
      {"Title", [](ZUNTAGame& g) { g.SetTitle(""); }, [](ZUNTAGame& g) { g.SetTitle("x"); }},
      {"Question", [](ZUNTAGame& g) { g.SetQuestion(""); },
       [](ZUNTAGame& g) { g.SetQuestion("x"); }},
      {"Subtitle", [](ZUNTAGame& g) { g.SetSubtitle(""); },
       [](ZUNTAGame& g) { g.SetSubtitle("x"); }},
      {"TFont", [](ZUNTAGame& g) { g.SetTFont("Times New Roman"); },
       [](ZUNTAGame& g) { g.SetTFont("Arial"); }},
      {"TSize", [](ZUNTAGame& g) { g.SetTSize(16); }, [](ZUNTAGame& g) { g.SetTSize(18); }},
      {"TCharset", [](ZUNTAGame& g) { g.SetTCharset(204); },
       [](ZUNTAGame& g) { g.SetTCharset(0); }},
      {"Time5", [](ZUNTAGame& g) { g.SetTime5(1.0f); }, [](ZUNTAGame& g) { g.SetTime5(-0.0f); }},
      {"ID", [](ZUNTAGame& g) { g.SetID(""); }, [](ZUNTAGame& g) { g.SetID("A"); }},
      {"AddTask", [](ZUNTAGame&) {}, [](ZUNTAGame& g) { g.AddTask(""); }},
  };
  for (const Case& c : cases) {
    ZUNTAGame game;
    // The order matters: once `changed` has cleared Saved, a later `same` could no longer show
    // that it leaves the flag alone.
    c.same(game);
    EXPECT_TRUE(game.Saved()) << c.name;
    c.changed(game);
    EXPECT_FALSE(game.Saved()) << c.name;
  }
  ZUNTAGame game;
  game.SetPath("p");
  game.SetTempPath("t");
  EXPECT_TRUE(game.Saved()) << "Path and TempPath say nothing about the contents";
  game.SetSaved(false);
  EXPECT_FALSE(game.Saved());
}

// A definition shown as one line: parts joined by one space, only CR LF splits.
TEST(ZUNTAGame, TaskAssembleJoinsThePartsWithSpaces) {
  ZUNTAGame game;
  // Each CR LF becomes one space and empty parts are kept, so "a\r\n\r\nc" gives two spaces. In
  // "a\r\r\nb" the first CR has no LF right after it and stays, giving "a\r b".
  const struct {
    std::string task;
    std::string line;
  } cases[] = {
      {"a\r\nb\r\nc", "a b c"},
      {"a\r\n\r\nc", "a  c"},
      {"a\rb\nc", "a\rb\nc"},
      {"\r\n", " "},
      {"a\r\r\nb", "a\r b"},
      {"", ""},
      {"Треугольник —\r\nэто многоугольник", "Треугольник — это многоугольник"},
  };
  // All tasks go into one record, so entry i of the table is task i + 1.
  for (const auto& c : cases) game.AddTask(c.task);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    EXPECT_EQ(game.Task(i + 1), cases[i].task);
    EXPECT_EQ(game.TaskAssemble(i + 1), cases[i].line) << cases[i].task;
  }
  // Both neighbours of the valid range and the extremes of int32_t must give an empty text, so
  // index arithmetic such as subtracting 1 must not overflow.
  for (const int outside : {0, -1, game.Count() + 1, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()}) {
    EXPECT_EQ(game.Task(outside), "") << outside;
    EXPECT_EQ(game.TaskAssemble(outside), "") << outside;
  }
}

// The font size and character set are texts in the file; a text that is no number gives 0.
TEST(ZUNTAGame, SizeAndCharsetConvertTheirTexts) {
  // Halves round to the even neighbour: 16.5 gives 16 but 17.5 gives 18. The whole text must be a
  // number apart from surrounding spaces, so "12pt" gives 0 and not 12, and 99999999999 gives 0
  // because it doesn't fit int32_t.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"16", 16},
      {" 12 ", 12},
      {"-3", -3},
      {"+7", 7},
      {"16.5", 16},
      {"17.5", 18},
      {"abc", 0},
      {"", 0},
      {"12pt", 0},
      {"99999999999", 0},
      {"1e2", 100},
      {"nan", 0},
      {"2147483647", 2147483647},
  };
  for (const auto& c : cases) {
    ZUNTAGame game;
    // SetText stores the text as it is, which lets malformed values reach the getters; SetTSize
    // takes only a number.
    game.SetText(GameText::TSize, c.text);
    game.SetText(GameText::TCharset, c.text);
    EXPECT_EQ(game.TSize(), c.value) << c.text;
    EXPECT_EQ(game.TCharset(), c.value) << c.text;
  }
}

}  // namespace
}  // namespace zunta
