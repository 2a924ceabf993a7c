/*
 * Checks, on real folders in a temporary directory, that NetGame decides whether the games of a
 * network folder join the list. The fixture writes one game into each of two libraries and scans
 * the program's alone. The test then calls ListClassGames twice on the same state, with the flag
 * off and then on, and compares the subtitles.
 */
#include "core/app/class_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "core/files/folder_path.h"
#include "core/game/game_libraries.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::GameFile;
using testing::kTestId;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kClassId = "0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D";

// A program's games and a network folder with a game of the class in its Data.
class ClassLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("program/Data/001-geometry", GameFile("Геометрия", kTestId, {"a\r\nb"}));
    Put("net/Data/001-chemistry", GameFile("Химия", kClassId, {"c\r\nd"}));
    state.NetFolder = dir.Folder() + "net/";
    // Only the program's Data path is passed, so the class's game has to enter the list through
    // ListClassGames.
    ScanGameLibraries(dir.Folder() + "program/Data/", "", state.Game, state.GameFolders, {});
  }

  void Put(const std::string& folder, const std::string& bytes) {
    fs::create_directories(dir / folder);
    WriteFileBytes(dir / folder / "index.vlk", bytes);
  }

  std::vector<std::string> Subtitles() const {
    std::vector<std::string> subtitles;
    // Entry 0 is skipped because the games begin at index 1: with both listed, they are entries 1
    // and 2.
    for (size_t i = 1; i < state.GameFolders.size(); ++i) {
      subtitles.push_back(state.GameFolders[i].Subtitle);
    }
    return subtitles;
  }

  TempDir dir;
  ApplicationState state;
};

// The class's games are listed, after the others, only while the stores are in the network folder.
TEST_F(ClassLibraryTest, ClassGamesOnlyWithTheNetworkFolder) {
  // SetUp has already filled NetFolder, so the empty path expected below depends on this flag, not
  // on a missing folder.
  state.NetGame = false;
  EXPECT_EQ(ClassLibraryOf(state), "");
  ListClassGames(state, {});
  EXPECT_EQ(Subtitles(), std::vector<std::string>{"Геометрия"});

  state.NetGame = true;
  EXPECT_EQ(ClassLibraryOf(state), dir.Folder() + "net/Data" + kFolderSeparator);
  ListClassGames(state, {});
  EXPECT_EQ(Subtitles(), (std::vector<std::string>{"Геометрия", "Химия"}));
  EXPECT_EQ(state.GameFolders[2].Folder,
            dir.Folder() + "net/Data" + kFolderSeparator + "001-chemistry");
}

}  // namespace
}  // namespace zunta
