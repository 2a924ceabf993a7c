#include "core/play/extra_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/play/free_arrangement.h"
#include "core/text/uniform_random.h"

namespace zunta {
namespace {

using Definitions = std::vector<std::vector<std::string>>;

// A small game: the square's definition against the others'.
const Definitions kGame = {
    {"Квадрат —", "это прямоугольник,", "у которого все стороны равны"},
    {"Ромб —", "это параллелограмм,", "у которого все стороны равны"},  // its last is the square's
    {"Окружность —", "это фигура,", "состоящая из всех точек плоскости"},
    {"Хорда —", "отрезок, соединяющий", "две точки окружности"},
};

// The ending a part is fitted by and when two lengths are alike.
TEST(ExtraParts, EndingsAndLengths) {
  struct Case {
    const char* part;
    char32_t ending;
  };
  for (const Case& c :
       {Case{"Квадрат —", U'\u2014'}, Case{"Квадрат -", U'\u2014'}, Case{"Квадрат –  ", U'\u2014'},
        Case{"это фигура,", U','}, Case{"числа d", 0}, Case{"", 0}, Case{"   ", 0},
        Case{"(a + b).", U'.'}, Case{"«в»", U'\u00BB'}}) {
    EXPECT_EQ(ExtraParts::Ending(c.part), c.ending) << c.part;
  }
  EXPECT_TRUE(ExtraParts::SameEnding("Ромб —", "Квадрат -"));
  EXPECT_FALSE(ExtraParts::SameEnding("это фигура,", "это фигура"));
  EXPECT_TRUE(ExtraParts::SimilarLength("это фигура,", "это квадрат,"));
  EXPECT_FALSE(ExtraParts::SimilarLength("это фигура,", "это параллелограмм,"));  // 11 and 19
  EXPECT_FALSE(ExtraParts::SimilarLength("это,", "у которого все стороны равны"));
  EXPECT_TRUE(ExtraParts::SimilarLength("а", "абвг"));  // within 4 characters
}

// The extras come from the other definitions, never with a text of this definition's parts
// (letter case ignored), never twice the same, never empty; the asked number, none for 0, and as
// many as there are when the game has fewer; for a definition out of range none.
TEST(ExtraParts, NeverAPartOfThisDefinition) {
  Definitions game = kGame;
  game.push_back({"КВАДРАТ —", "", "   ", "это прямоугольник,"});  // this one's, in other cases
  for (uint64_t seed = 0; seed < 200; ++seed) {
    UniformRandom random(seed);
    const auto uniform = [&random] { return random.Next(); };
    for (const int32_t count : {1, 2}) {
      const std::vector<std::string> extras = ExtraParts::Choose(game, 1, count, uniform);
      ASSERT_EQ(extras.size(), static_cast<size_t>(count));
      EXPECT_EQ(std::set<std::string>(extras.begin(), extras.end()).size(), extras.size());
      for (const std::string& extra : extras) {
        for (const std::string& own : game[0]) EXPECT_NE(extra, own);
        EXPECT_NE(extra, "КВАДРАТ —");
        EXPECT_NE(extra, "у которого все стороны равны");
        EXPECT_NE(extra.find_first_not_of(' '), std::string::npos);
      }
    }
  }
  UniformRandom random(1);
  const auto uniform = [&random] { return random.Next(); };
  EXPECT_TRUE(ExtraParts::Choose(kGame, 1, 0, uniform).empty());
  EXPECT_TRUE(ExtraParts::Choose(kGame, 0, 2, uniform).empty());
  EXPECT_TRUE(ExtraParts::Choose(kGame, 5, 2, uniform).empty());
  EXPECT_EQ(ExtraParts::Choose(kGame, 1, 7, uniform).size(), 2u);  // no more than the most
  const Definitions two = {{"a —", "b,"}, {"a —", "c,"}};
  EXPECT_EQ(ExtraParts::Choose(two, 1, 2, uniform), std::vector<std::string>{"c,"});
  EXPECT_TRUE(ExtraParts::Choose({{"a", "b"}}, 1, 2, uniform).empty());  // a game of one
}

// Parts that fit where a part of the definition stands (its ending and about its length) come
// first: while there are enough of them, no other is drawn.
TEST(ExtraParts, PartsThatFitTheGrammarFirst) {
  const Definitions game = {
      {"Квадрат —", "это прямоугольник,"},
      {"Ромб —", "ромб это что-то без знака на конце"},
      {"Хорда —", "отрезок окружности."},
      {"Круг —", "это часть плоскости,"},
  };
  std::set<std::string> drawn;
  for (uint64_t seed = 0; seed < 300; ++seed) {
    UniformRandom random(seed);
    for (const std::string& extra :
         ExtraParts::Choose(game, 1, 2, [&random] { return random.Next(); })) {
      drawn.insert(extra);
    }
  }
  // The three that fit: the three terms with a dash, and the comma of similar length.
  EXPECT_EQ(drawn, (std::set<std::string>{"Ромб —", "Хорда —", "Круг —", "это часть плоскости,"}));
}

// The extras are drawn from the source given, one number a draw, so that the shuffle's generator
// decides them: the same seed gives the same extras, and each draw takes one number.
TEST(ExtraParts, DrawnFromTheShufflesSource) {
  int draws = 0;
  UniformRandom first(2008);
  UniformRandom second(2008);
  const auto a = ExtraParts::Choose(kGame, 3, 2, [&] {
    ++draws;
    return first.Next();
  });
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(ExtraParts::Choose(kGame, 3, 2, [&] { return second.Next(); }), a);
  // The ends of the range: 0 takes the first of the pool, the largest number below 1 the last.
  const Definitions game = {{"x —", "y,"}, {"a —", "b,"}, {"c —", "d,"}};
  EXPECT_EQ(ExtraParts::Choose(game, 1, 1, [] { return 0.0; }), std::vector<std::string>{"a —"});
  EXPECT_EQ(ExtraParts::Choose(game, 1, 1, [] { return 0.999999999; }),
            std::vector<std::string>{"d,"});
  EXPECT_EQ(ExtraParts::Choose(game, 1, 1, [] { return 1.5; }), std::vector<std::string>{"d,"});
}

// With extra tiles the arrangement is right once every place holds its part, the extras loose;
// an extra on a place is wrong; an extra can be dragged, snapped and put like any tile.
TEST(ExtraParts, TheArrangementIgnoresTheExtrasLeftOut) {
  const std::vector<std::string> parts = {"a", "b"};
  const std::vector<std::string> captions = {"a", "b", "лишняя"};  // tile 3 is the extra
  FreeArrangement arrangement;
  arrangement.Reset(2, 1);
  EXPECT_EQ(arrangement.PartCount(), 2);
  EXPECT_EQ(arrangement.TileCount(), 3);
  ASSERT_TRUE(arrangement.Put(1, 1));
  EXPECT_FALSE(arrangement.AllSnapped());
  EXPECT_FALSE(arrangement.Correct(captions, parts));
  ASSERT_TRUE(arrangement.Put(2, 2));
  EXPECT_TRUE(arrangement.AllSnapped());
  EXPECT_TRUE(arrangement.Correct(captions, parts));
  EXPECT_FALSE(arrangement.Snapped(3));

  EXPECT_EQ(arrangement.Release(2), 2);
  ASSERT_TRUE(arrangement.Put(3, 2));
  EXPECT_TRUE(arrangement.AllSnapped());
  EXPECT_FALSE(arrangement.Correct(captions, parts));
  EXPECT_EQ(arrangement.PartOn(2), 3);
  EXPECT_FALSE(arrangement.Put(3, 3)) << "there is no place 3";

  FreeArrangement dragged;
  dragged.Reset(2, 1);
  const FreeArrangement::Step step =
      dragged.Drag(3, {285, 63}, {60, 21}, {657, 335}, {{285, 22}, {285, 63}});
  EXPECT_EQ(step.change, FreeArrangement::Change::kSnapped);
  EXPECT_EQ(dragged.PlaceOf(3), 2);
}

}  // namespace
}  // namespace zunta
