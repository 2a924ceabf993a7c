#include "core/players/player_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/players/player_registry.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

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
