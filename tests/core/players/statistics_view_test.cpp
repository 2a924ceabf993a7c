#include "core/players/statistics_view.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::EmptyValue;
using testing::Header;
using testing::kKira;
using testing::TempDir;
using testing::UpdatedRecord;
using testing::ValueArray;
using testing::WriteFileBytes;

using Names = std::vector<std::string>;

constexpr std::string_view kAlgebra = "{00000000-0000-4000-8000-00000000000A}";
constexpr std::string_view kBiology = "{00000000-0000-4000-8000-00000000000B}";

Names SubtitlesOf(const StatisticsView& view) {
  Names subtitles;
  for (const StatsGameItem& game : view.Games()) subtitles.push_back(game.Subtitle);
  return subtitles;
}

// Both lists show their items in the program's one text order (digits, Latin, Cyrillic, letter
// case ignored), equal subtitles in the library's order; finding ignores letter case.
TEST(StatisticsView, ListsAreSortedAndFoundWithoutRegardToLetterCase) {
  StatisticsView view;
  view.SetUsers({"Зунта", "мила", "alex", "Кира", "Bob", "7even"});
  EXPECT_EQ(view.Users(), (Names{"7even", "alex", "Bob", "Зунта", "Кира", "мила"}));
  EXPECT_EQ(view.FindUser("МИЛА"), 5);
  EXPECT_EQ(view.FindUser("BOB"), 2);
  EXPECT_EQ(view.FindUser("Лада"), -1);

  view.GetGames({{"Химия", "{C}"},
                 {"алгебра", "{A}"},
                 {"Биология", "{B1}"},
                 {"English", "{E}"},
                 {"биология", "{B2}"}});
  EXPECT_EQ(SubtitlesOf(view), (Names{"English", "алгебра", "Биология", "биология", "Химия"}));
  EXPECT_EQ(view.FindGame("БИОЛОГИЯ"), 2);
  EXPECT_EQ(view.FindGame("Физика"), -1);
  view.SelectGame(3);
  EXPECT_EQ(view.StatsGame(), "{B2}");
  view.SelectGame(-1);  // a cleared selection keeps the game
  view.SelectGame(5);
  EXPECT_EQ(view.StatsGame(), "{B2}");
}

class StatisticsFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    results.SetPath((dir / "vgames.ctr").string());
    ASSERT_TRUE(results.Init().Ok());
    view.SetUsers({"Зунта", "Кира", "Мила"});
    view.GetGames({{"Алгебра", std::string(kAlgebra)}, {"Биология", std::string(kBiology)}});
  }

  void Win(std::string_view nick, std::string_view game, int64_t time, int32_t grade) {
    bool isBest = false;
    ASSERT_TRUE(results.GameAdd(nick, game, Currency::FromWhole(time), grade, isBest).Ok());
  }

  StatsFigures FiguresFor(std::string_view nick, std::string_view subtitle) {
    view.SelectUser(view.FindUser(nick));
    view.SelectGame(view.FindGame(subtitle));
    const auto figures = view.StatsRefresh(results);
    EXPECT_TRUE(figures.has_value());
    return figures.value_or(StatsFigures{});
  }

  TempDir dir;
  LRNSesss results;
  StatisticsView view;
};

void ExpectFigures(const StatsFigures& figures, const std::array<std::string, 5>& expected) {
  EXPECT_EQ(figures.Wins, expected[0]);
  EXPECT_EQ(figures.Average, expected[1]);
  EXPECT_EQ(figures.Best, expected[2]);
  EXPECT_EQ(figures.Grade, expected[3]);
  EXPECT_EQ(figures.Absolute, expected[4]);
}

// The five figures of a pair, the record holder in the letter case the record was stored in, and
// a game nobody has won as "0,00 ()".
TEST_F(StatisticsFigures, ShowThePairAndTheGamesRecord) {
  Win("Кира", kAlgebra, 6543, 3);
  Win("Кира", kAlgebra, 6000, 4);  // average (6543 + 6000) / 2 = 6271.5, stored as 6272
  Win("МИЛА", kAlgebra, 5999, 5);
  Win("Мила", kAlgebra, 7000, 2);  // the same record, average 6499.5 to 6500; still "МИЛА"

  ExpectFigures(FiguresFor("Кира", "Алгебра"), {"2", "1:02,72", "1:00,00", "4", "59,99 (МИЛА)"});
  ExpectFigures(FiguresFor("мила", "алгебра"), {"2", "1:05,00", "59,99", "5", "59,99 (МИЛА)"});
  ExpectFigures(FiguresFor("Зунта", "Алгебра"), {"0", "0,00", "0,00", "0", "59,99 (МИЛА)"});
  ExpectFigures(FiguresFor("Кира", "Биология"), {"0", "0,00", "0,00", "0", "0,00 ()"});
}

// The times as a screen reader says them: in words, the record's holder after a comma, and no
// holder to name for a game nobody has won.
TEST_F(StatisticsFigures, SayTheTimesInWords) {
  Win("Кира", kAlgebra, 6543, 3);
  Win("Кира", kAlgebra, 6000, 4);
  const StatsFigures kira = FiguresFor("Кира", "Алгебра");
  EXPECT_EQ(kira.AverageSaid, "1 минута 2,72 секунды");
  EXPECT_EQ(kira.BestSaid, "1 минута");
  EXPECT_EQ(kira.AbsoluteSaid, "1 минута, Кира");
  const StatsFigures unwon = FiguresFor("Кира", "Биология");
  EXPECT_EQ(unwon.AverageSaid, "0 секунд");
  EXPECT_EQ(unwon.AbsoluteSaid, "0 секунд");
}

// Until both a pseudonym and a game are selected there are no figures to show.
TEST_F(StatisticsFigures, NeedBothSelections) {
  EXPECT_FALSE(view.StatsRefresh(results).has_value());
  view.SelectUser(view.FindUser("Лада"));  // absent: nothing selected
  view.SelectGame(0);
  EXPECT_FALSE(view.StatsRefresh(results).has_value());
  view.SelectUser(1);
  EXPECT_TRUE(view.StatsRefresh(results).has_value());
}

// Stored times with fractions of a hundredth show rounded, halves to the even neighbour; a
// damaged results file shows as a pair without a record and a game without a winner.
TEST_F(StatisticsFigures, RoundHalvesToEvenAndIgnoreStoreErrors) {
  const auto record = [](double average) {
    return UpdatedRecord(kKira, kAlgebra, 500, average, 3, 2);
  };
  WriteFileBytes(dir / "vgames.ctr", Header() + ValueArray({EmptyValue(), record(12.5)}));
  EXPECT_EQ(FiguresFor("Кира", "Алгебра").Average, "0,12");
  WriteFileBytes(dir / "vgames.ctr", Header() + ValueArray({EmptyValue(), record(13.5)}));
  EXPECT_EQ(FiguresFor("Кира", "Алгебра").Average, "0,14");

  WriteFileBytes(dir / "vgames.ctr", Header() + "\x0C\x20 truncated");
  ExpectFigures(FiguresFor("Кира", "Алгебра"), {"0", "0,00", "0,00", "0", "0,00 ()"});
}

// The pseudonym list comes from the players file; one that cannot be read leaves it empty.
TEST(StatisticsView, GetUsersReadsThePlayersFile) {
  TempDir dir;
  LRNUsers users;
  users.SetPath((dir / "vusers.ctr").string());
  ASSERT_TRUE(users.Init().Ok());
  ASSERT_TRUE(users.UserAdd("Алла").Ok());  // stored after the built-in one
  ASSERT_TRUE(users.UserAdd("Кира").Ok());
  StatisticsView view;
  ASSERT_TRUE(view.GetUsers(users));
  EXPECT_EQ(view.Users(), (Names{"Алла", "Зунта", "Кира"}));
  WriteFileBytes(dir / "vusers.ctr", "not a players file");
  EXPECT_FALSE(view.GetUsers(users));
  EXPECT_TRUE(view.Users().empty());
}

}  // namespace
}  // namespace zunta
