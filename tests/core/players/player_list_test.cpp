#include "core/players/player_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr std::string_view kGameA = "{00000000-0000-4000-8000-00000000000A}";
constexpr std::string_view kGameB = "{00000000-0000-4000-8000-00000000000B}";

// A players file with Кира and Мила, and a results file with wins of both and of a player the
// players file does not hold.
class PlayerListChange : public ::testing::Test {
 protected:
  void SetUp() override {
    users.SetPath((dir / "vusers.ctr").string());
    results.SetPath((dir / "vgames.ctr").string());
    ASSERT_TRUE(users.Init().Ok());
    ASSERT_TRUE(results.Init().Ok());
    ASSERT_TRUE(users.UserAdd("Кира").Ok());
    ASSERT_TRUE(users.UserAdd("Мила").Ok());
    for (const auto& [nick, game] : {std::pair{"Кира", kGameA}, std::pair{"Кира", kGameB},
                                     std::pair{"Мила", kGameA}, std::pair{"Гость", kGameB}}) {
      bool isBest = false;
      ASSERT_TRUE(results.GameAdd(nick, game, Currency::FromWhole(500), 5, isBest).Ok());
    }
    ASSERT_TRUE(list.GetUsers(users));
  }

  int32_t WinsOf(std::string_view nick, std::string_view game) {
    Currency best;
    Currency average;
    int32_t grade = 0;
    int32_t wins = 0;
    EXPECT_TRUE(results.GetStat(nick, game, best, average, grade, wins).Ok());
    return wins;
  }

  TempDir dir;
  LRNUsers users;
  LRNSesss results;
  PlayerList list;
};

using Names = std::vector<std::string>;

// Adding selects the stored spelling but makes the name current as typed: a name that exists in
// another letter case adds nothing, and the built-in one cannot be added again.
TEST_F(PlayerListChange, AddSelectsTheStoredSpellingAndKeepsTheTypedOne) {
  const struct {
    const char* typed;
    Names names;
    int selected;
    const char* newUser;
  } cases[] = {
      {"  Лада  ", {"Зунта", "Кира", "Лада", "Мила"}, 2, "Лада"},
      {"кира", {"Зунта", "Кира", "Лада", "Мила"}, 1, "кира"},
      {"ЗУНТА", {"Зунта", "Кира", "Лада", "Мила"}, 0, "ЗУНТА"},
      {"Алла", {"Зунта", "Кира", "Лада", "Мила", "Алла"}, 4, "Алла"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const ListChange change = list.Add(users, c.typed);
    EXPECT_TRUE(change.Done);
    EXPECT_FALSE(change.Refusal);
    EXPECT_EQ(list.Names(), c.names);
    EXPECT_EQ(users.UsersGet().Value(), c.names);
    EXPECT_EQ(list.Selected(), c.selected);
    EXPECT_EQ(list.NewUser(), c.newUser);
  }
}

// Blank text does nothing at all; a name the file cannot hold is refused before the file is
// touched, with the reason.
TEST_F(PlayerListChange, AddOfBlankOrUnstorableTextChangesNothing) {
  list.Select(1);
  const std::string before = ReadFileBytes(dir / "vusers.ctr");
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {{"", false}, {"   ", false}, {"José", true}, {"Ки\tра", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const ListChange change = list.Add(users, c.typed);
    EXPECT_FALSE(change.Done);
    EXPECT_EQ(change.Refusal.has_value(), c.refused);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(list.NewUser(), "Кира");
  }
  EXPECT_EQ(ReadFileBytes(dir / "vusers.ctr"), before);
}

// Removing takes the name out of the players file in any letter case, selects the built-in
// pseudonym, and deletes the name's results in every game, and only its results.
TEST_F(PlayerListChange, RemoveTakesThePlayerAndAllItsResults) {
  list.Select(1);
  const ListChange change = list.Remove(users, results, " КИРА ");
  EXPECT_TRUE(change.Done);
  EXPECT_EQ(list.Names(), (Names{"Зунта", "Мила"}));
  EXPECT_EQ(users.UsersGet().Value(), (Names{"Зунта", "Мила"}));
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(list.NewUser(), "Зунта");
  EXPECT_EQ(WinsOf("Кира", kGameA), 0);
  EXPECT_EQ(WinsOf("Кира", kGameB), 0);
  EXPECT_EQ(WinsOf("Мила", kGameA), 1);
  EXPECT_EQ(WinsOf("Гость", kGameB), 1);

  // A name the players file does not hold loses its results all the same.
  EXPECT_TRUE(list.Remove(users, results, "гость").Done);
  EXPECT_EQ(WinsOf("Гость", kGameB), 0);
  EXPECT_EQ(list.Names(), (Names{"Зунта", "Мила"}));
}

// The built-in pseudonym in any letter case, blank text and a name the file cannot hold remove
// nothing and touch neither file.
TEST_F(PlayerListChange, RemoveOfBuiltInBlankOrUnstorableTextChangesNothing) {
  list.Select(2);
  const std::string usersBefore = ReadFileBytes(dir / "vusers.ctr");
  const std::string resultsBefore = ReadFileBytes(dir / "vgames.ctr");
  for (const char* typed : {"ЗУНТА", " зунта ", "", "  ", "MilaÃ©"}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(list.Remove(users, results, typed).Done);
    EXPECT_EQ(list.Selected(), 2);
    EXPECT_EQ(list.NewUser(), "Мила");
  }
  EXPECT_TRUE(list.Remove(users, results, "MilaÃ©").Refusal);
  EXPECT_EQ(ReadFileBytes(dir / "vusers.ctr"), usersBefore);
  EXPECT_EQ(ReadFileBytes(dir / "vgames.ctr"), resultsBefore);
}

// With a players file that cannot be read, remove still deletes the results; the list is empty,
// nothing is selected and NewUser stays as it was.
TEST_F(PlayerListChange, RemoveWithAnUnreadablePlayersFileStillDeletesTheResults) {
  list.Select(1);
  WriteFileBytes(dir / "vusers.ctr", "not a players file at all");
  EXPECT_TRUE(list.Remove(users, results, "Кира").Done);
  EXPECT_TRUE(list.Names().empty());
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.NewUser(), "Кира");
  EXPECT_EQ(WinsOf("Кира", kGameA), 0);
}

// A players file that cannot take a change is said with its reason, never passed over: an add
// that fails leaves the name unchosen (NewUser as it was), a remove that fails keeps the name
// selected; the results of a name the file could not drop still go, as for one it never held.
TEST_F(PlayerListChange, AFailedChangeSaysWhyAndChoosesNothing) {
  list.FindUser("Мила");
  ASSERT_EQ(list.NewUser(), "Мила");
  const std::filesystem::path file = dir / "vusers.ctr";
  const std::string before = ReadFileBytes(file);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  // A journal's name taken by a folder: every change of the file is refused, nothing written.
  std::filesystem::create_directory(dir / "vusers.ctr-journal");
  const ListChange added = list.Add(users, "Лада");
  ASSERT_TRUE(added.Refusal.has_value());
  EXPECT_EQ(added.Refusal->rfind("Псевдоним не добавлен: Файл данных нельзя записать", 0), 0u)
      << *added.Refusal;
  EXPECT_EQ(list.NewUser(), "Мила");
  EXPECT_EQ(list.Names()[static_cast<size_t>(list.Selected())], "Мила");

  const ListChange removed = list.Remove(users, results, "Кира");
  ASSERT_TRUE(removed.Refusal.has_value());
  EXPECT_EQ(removed.Refusal->rfind("Псевдоним не удалён: ", 0), 0u) << *removed.Refusal;
  EXPECT_EQ(list.Names()[static_cast<size_t>(list.Selected())], "Кира");
  EXPECT_EQ(WinsOf("Кира", kGameA), 0);
  EXPECT_EQ(ReadFileBytes(file), before);
}

// Finding a pseudonym selects the stored one in its own letter case, else the built-in one, else
// nothing; a selection becomes NewUser, no selection leaves it.
TEST(PlayerList, FindUserSelectsTheStoredSpellingOrTheBuiltIn) {
  PlayerList list;
  list.SetNames({"Зунта", "Кира", "Ёжик", "mila"});
  struct Case {
    const char* name;
    int selected;
    const char* newUser;
  };
  const std::vector<Case> cases = {
      {"КИРА", 1, "Кира"}, {"ёжик", 2, "Ёжик"}, {"Ежик", 0, "Зунта"},
      {"MILA", 3, "mila"}, {"", 0, "Зунта"},    {"Никто", 0, "Зунта"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.FindUser(c.name);
    EXPECT_EQ(list.Selected(), c.selected);
    EXPECT_EQ(list.NewUser(), c.newUser);
  }
  list.SetNames({"Кира"});
  list.SetNewUser("before");
  list.FindUser("Никто");
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.NewUser(), "before");
}

// At start-up the pseudonym is matched against the players file: the file's spelling, the built-in
// pseudonym for a removed one, and the name kept when the file cannot be read.
TEST(CheckCurrentUser, MatchesThePlayersFile) {
  TempDir dir;
  LRNUsers users;
  users.SetPath((dir / "vusers.ctr").string());
  ASSERT_TRUE(users.Init().Ok());
  ASSERT_TRUE(users.UserAdd("Кира").Ok());
  EXPECT_EQ(CheckCurrentUser(users, "кира"), "Кира");
  EXPECT_EQ(CheckCurrentUser(users, "Мила"), "Зунта");
  EXPECT_EQ(CheckCurrentUser(users, "ЗУНТА"), "Зунта");

  WriteFileBytes(dir / "vusers.ctr", "not a players file at all");
  EXPECT_EQ(CheckCurrentUser(users, "Мила"), "Мила");
}

}  // namespace
}  // namespace zunta
