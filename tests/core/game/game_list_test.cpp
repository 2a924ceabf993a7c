// The game list dialog's rules without a window: its lines, finding a game by name, the chosen
// game and the value that Cancel restores.
#include "core/game/game_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zunta {
namespace {

std::vector<GameEntry> Library() {
  return {{},
          {"/p/Data/001-geometry", "GEO-1", "Геометрия 7"},
          {"/p/Data/002-physics", "PHY-1", "Физика"},
          {"/p/Data/005-history", "HIS-1", "История: Древний мир"},
          {"/p/Data/009-english", "ENG-1", "English tenses"}};
}

// Line i - 1 shows the library's entry i and carries i, in the library's order; slot 0 is no line.
TEST(GameListTest, LinesFollowTheLibrary) {
  GameList list;
  list.GetGames(Library());
  ASSERT_EQ(list.Count(), 4);
  const std::vector<GameEntry> games = Library();
  for (int row = 0; row < list.Count(); ++row) {
    EXPECT_EQ(list.Line(row), games[static_cast<size_t>(row) + 1].Subtitle) << row;
    EXPECT_EQ(list.ItemData(row), row + 1) << row;
  }
  EXPECT_EQ(list.Line(4), "");
  EXPECT_EQ(list.ItemData(-1), 0);

  // An empty library, with or without its slot 0, gives an empty list.
  for (const std::vector<GameEntry>& empty : {std::vector<GameEntry>{}, {GameEntry{}}}) {
    list.GetGames(empty);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindRow("Физика"), -1);
  }
}

// A game is found by its name without regard to letter case, Cyrillic included; Ё is not Е.
TEST(GameListTest, FindRowIgnoresLetterCase) {
  std::vector<GameEntry> games = Library();
  games.push_back({"/p/Data/010-elka", "ELK-1", "Ёлка"});
  GameList list;
  list.GetGames(games);
  struct Case {
    const char* name;
    int row;
  };
  const Case cases[] = {
      {"Физика", 1}, {"ФИЗИКА", 1}, {"физика", 1},   {"геометрия 7", 0}, {"english TENSES", 3},
      {"ёлка", 4},   {"елка", -1},  {"Физика ", -1}, {"Физ", -1},        {"", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.FindRow(c.name), c.row) << c.name;
  }
}

// A selected line becomes the chosen game with its tooltip; clearing the selection keeps the
// Typing finds the first game whose name begins with the text, else the first that holds it;
// letter case is ignored and Ё is Е both ways, in the text and in the names.
TEST(GameListTest, TypingFindsABeginningThenAnyPlace) {
  std::vector<GameEntry> games = Library();
  games.push_back({"/p/Data/010-elka", "ELK-1", "Ёлки и ели"});
  games.push_back({"/p/Data/011-history", "HIS-2", "История России"});
  games.push_back({"/p/Data/012-physics", "PHY-2", "Астрофизика"});
  GameList list;
  list.GetGames(games);
  struct Case {
    const char* typed;
    int row;
  };
  const Case cases[] = {
      {"ф", 1},    {"ФИЗ", 1},       {"изика", 1},  // only inside: the first holding it
      {"ист", 2},  {"история р", 5}, {"России", 5}, {"древний", 2},  {"tenses", 3},
      {"ёлки", 4}, {"елки", 4},      {"ЕЛИ", 4},    {"Ё", 4},        {"астро", 6},
      {"7", 0},    {"", -1},         {"химия", -1}, {"физика ", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.FindTyped(c.typed), c.row) << c.typed;
  }
}

// choice; Cancel restores the value last set, which stays 0 unless someone sets it.
TEST(GameListTest, ChoiceAndCancel) {
  GameList list;
  list.GetGames(Library());
  EXPECT_EQ(list.GameIndex(), 0);
  EXPECT_FALSE(list.CanChoose());
  EXPECT_EQ(list.GameTip(), "");

  list.Select(2);
  EXPECT_EQ(list.Selected(), 2);
  EXPECT_EQ(list.GameIndex(), 3);
  EXPECT_EQ(list.ChosenName(), "История: Древний мир");
  EXPECT_TRUE(list.CanChoose());
  EXPECT_EQ(list.GameTip(), "Текущая игра — История: Древний мир");

  for (int outside : {-1, 4, 99}) {
    list.Select(outside);
    EXPECT_EQ(list.Selected(), -1) << outside;
    EXPECT_EQ(list.GameTip(), "") << outside;
    EXPECT_EQ(list.GameIndex(), 3) << outside;
    EXPECT_EQ(list.ChosenName(), "История: Древний мир") << outside;
  }

  list.Cancel();
  EXPECT_EQ(list.GameIndex(), 0);
  EXPECT_TRUE(list.CanChoose());  // the name stays; only the index is restored

  list.SetGameIndex(2);
  list.Select(0);
  EXPECT_EQ(list.GameIndex(), 1);
  list.Cancel();
  EXPECT_EQ(list.GameIndex(), 2);
}

// Filling the list again (the dialog is kept between uses) clears the selection but not the
// chosen game.
TEST(GameListTest, RefillKeepsTheChoice) {
  GameList list;
  list.GetGames(Library());
  list.Select(1);
  list.GetGames(Library());
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.GameIndex(), 2);
  EXPECT_EQ(list.ChosenName(), "Физика");
}

}  // namespace
}  // namespace zunta
