#include "core/app/early_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "core/files/folder_path.h"
#include "core/game/game_libraries.h"
#include "core/game/zunta_game.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::GameFile;
using testing::kTestId;
using testing::TempDir;
using testing::WriteFileBytes;

std::vector<std::string> Describe(const std::vector<GameEntry>& games) {
  std::vector<std::string> lines;
  for (const GameEntry& g : games) lines.push_back(g.Folder + "|" + g.ID + "|" + g.Subtitle);
  return lines;
}

class EarlyStartTest : public ::testing::Test {
 protected:
  void Ship(const std::string& name, const std::string& subtitle, std::string_view id) {
    fs::create_directories(dir_.Path() / "Data" / name);
    WriteFileBytes(dir_.Path() / "Data" / name / "index.vlk", GameFile(subtitle, id, {"a\r\nb"}));
  }
  std::string AppFolder() const { return dir_.Path().string() + kFolderSeparator; }
  // A home of its own, so that no folder of the machine's user takes part.
  XdgEnvironment Environment() const {
    return {(dir_.Path() / "home" / "data").string(), "", (dir_.Path() / "home").string()};
  }

  TempDir dir_;
};

// The early scan lists what the scan on the spot would, in the same order, and hands it over
// once.
TEST_F(EarlyStartTest, GivesTheScansListOnce) {
  Ship("002-biology", "Биология", "FEDCBA9876543210FEDCBA9876543210");
  Ship("001-geometry", "Геометрия", kTestId);
  fs::create_directories(dir_.Path() / "Data" / "003-empty");

  EarlyStart early(AppFolder(), Environment());
  const DataLocations expected = ChooseDataLocations(AppFolder(), Environment());
  EXPECT_EQ(early.Locations().DataFolder, expected.DataFolder);
  EXPECT_EQ(early.Locations().WritableFolder, expected.WritableFolder);
  EXPECT_EQ(early.Locations().UserDataFolder, expected.UserDataFolder);

  ZUNTAGame scratch;
  std::vector<GameEntry> direct;
  ScanGameLibraries(expected.DataFolder, expected.UserDataFolder, scratch, direct, {});
  const std::vector<GameEntry> games = early.TakeGames();
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(Describe(games), Describe(direct));
  EXPECT_EQ(games[1].Subtitle, "Геометрия");
  EXPECT_TRUE(early.TakeGames().empty());
}

// A program folder without games gives the empty slot alone, which start-up reports as "no
// games"; a start that ends before it asks for the list still waits for the thread.
TEST_F(EarlyStartTest, NoLibraryAndNoTaking) {
  {
    EarlyStart early(AppFolder(), Environment());
    EXPECT_EQ(early.TakeGames().size(), 1u);
  }
  EarlyStart untaken(AppFolder(), Environment());
  EXPECT_EQ(untaken.Locations().DataFolder, AppFolder() + "Data" + kFolderSeparator);
}

}  // namespace
}  // namespace zunta
