#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "core/app/opened_game.h"
#include "core/game/game_libraries.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::GameFile;
using testing::kTestId;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kOwnId = "0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C";
constexpr const char* kClassId = "0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D";

// An installed program with a shipped game, a game of the user's own and one of the class folder.
class OpenedGameReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("program/Data/001-geometry", GameFile("Геометрия", kTestId, {"a\r\nb"}));
    Put("user/Data/002-own", GameFile("Своя", kOwnId, {"c\r\nd"}));
    Put("class/Data/001-chemistry", GameFile("Химия", kClassId, {"e\r\nf"}));
    locations.AppFolder = dir.Folder() + "program/";
    locations.DataFolder = locations.AppFolder + "Data/";
    locations.WritableFolder = dir.Folder() + "user/";
    locations.UserDataFolder = locations.WritableFolder + "Data/";
    ScanGameLibraries(locations.DataFolder, locations.UserDataFolder, game, list, {});
    AppendGameLibrary(classData, game, list, {});
    ASSERT_EQ(list.size(), 4u);
  }

  void Put(const std::string& folder, const std::string& bytes) {
    fs::create_directories(dir / folder);
    WriteFileBytes(dir / folder / "index.vlk", bytes);
  }

  fs::path Outside(const std::string& bytes) {
    fs::create_directories(dir / "downloads");
    WriteFileBytes(dir / "downloads" / "new.vlk", bytes);
    return dir / "downloads" / "new.vlk";
  }

  OpenedGame Open(const fs::path& file, bool answer) {
    asked.clear();
    GameReplacing replacing;
    replacing.Libraries = {classData};
    replacing.Ask = [&](const GameEntry& listed, const GameEntry&) {
      asked.push_back(ReplaceQuestionText(listed));
      return answer;
    };
    return OpenGameFile(file.string(), locations, game, list, replacing);
  }

  TempDir dir;
  std::string classData = dir.Folder() + "class/Data/";
  DataLocations locations;
  ZUNTAGame game;
  std::vector<GameEntry> list;
  std::vector<std::string> asked;
};

// A corrected version of the user's own game asks, and replaces it in place or leaves it.
TEST_F(OpenedGameReplaceTest, ANewVersionOfAnOwnGameAsks) {
  const std::string before = ReadFileBytes(dir / "user/Data/002-own/index.vlk");
  const fs::path fixed = Outside(GameFile("Своя, исправленная", kOwnId, {"c\r\nd", "g\r\nh"}));
  const OpenedGame kept = Open(fixed, false);
  EXPECT_EQ(asked, std::vector<std::string>{"Заменить игру «Своя» новой версией?"});
  EXPECT_EQ(kept.Index, 2);
  EXPECT_FALSE(kept.Replaced);
  EXPECT_EQ(kept.Message, "");
  EXPECT_EQ(ReadFileBytes(dir / "user/Data/002-own/index.vlk"), before);
  EXPECT_EQ(list[2].Subtitle, "Своя");

  const OpenedGame replaced = Open(fixed, true);
  EXPECT_EQ(replaced.Index, 2);
  EXPECT_TRUE(replaced.Replaced);
  EXPECT_FALSE(replaced.Added);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list[2].Subtitle, "Своя, исправленная");
  EXPECT_EQ(ReadFileBytes(dir / "user/Data/002-own/index.vlk"), ReadFileBytes(fixed));
  // No copy of it anywhere else, and the same bytes again are that game without a question.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "user/Data"), {}), 1);
  EXPECT_EQ(Open(fixed, true).Index, 2);
  EXPECT_TRUE(asked.empty());
}

// The class folder's games are replaced where they lie, when the user may write there.
TEST_F(OpenedGameReplaceTest, AClassGameIsReplacedInTheClassFolder) {
  const fs::path fixed = Outside(GameFile("Химия", kClassId, {"e\r\nf", "i\r\nj"}));
  const OpenedGame replaced = Open(fixed, true);
  EXPECT_EQ(asked, std::vector<std::string>{"Заменить игру «Химия» новой версией?"});
  EXPECT_EQ(replaced.Index, 3);
  EXPECT_TRUE(replaced.Replaced);
  EXPECT_EQ(ReadFileBytes(dir / "class/Data/001-chemistry/index.vlk"), ReadFileBytes(fixed));
}

// A shipped game cannot be replaced: a version under its name is refused with the reason, and
// one under a name of its own joins the user's games beside it; nothing is asked.
TEST_F(OpenedGameReplaceTest, AShippedGameIsNeverReplaced) {
  const std::string shipped = ReadFileBytes(dir / "program/Data/001-geometry/index.vlk");
  const OpenedGame refused = Open(Outside(GameFile("Геометрия", kTestId, {"k\r\nl"})), true);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(refused.Index, 0);
  EXPECT_NE(refused.Message.find("нельзя заменить новой версией"), std::string::npos)
      << refused.Message;
  EXPECT_EQ(ReadFileBytes(dir / "program/Data/001-geometry/index.vlk"), shipped);

  const OpenedGame added = Open(Outside(GameFile("Геометрия-2", kTestId, {"k\r\nl"})), true);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(added.Added);
  EXPECT_EQ(added.Index, 4);
}

// A new version that would take the subtitle of another listed game is refused unasked.
TEST_F(OpenedGameReplaceTest, ANewVersionUnderAnotherGamesNameIsRefused) {
  const std::string before = ReadFileBytes(dir / "user/Data/002-own/index.vlk");
  const OpenedGame refused = Open(Outside(GameFile("ХИМИЯ", kOwnId, {"m\r\nn"})), true);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(refused.Index, 0);
  EXPECT_NE(refused.Message.find("другая игра с названием «Химия»"), std::string::npos)
      << refused.Message;
  EXPECT_EQ(ReadFileBytes(dir / "user/Data/002-own/index.vlk"), before);
}

}  // namespace
}  // namespace zunta
