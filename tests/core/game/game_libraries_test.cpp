#include "core/game/game_libraries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/folder_path.h"
#include "game_fixture.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFileBytes;
using testing::WriteGameFolder;

constexpr const char* kOtherId = "FEDCBA9876543210FEDCBA9876543210";

std::vector<std::string> Subtitles(const std::vector<GameEntry>& list) {
  std::vector<std::string> subtitles;
  for (size_t i = 1; i < list.size(); ++i) subtitles.push_back(list[i].Subtitle);
  return subtitles;
}

// The shipped games come first, then the user's, each in number order; a user's game with the
// subtitle of a listed one is left out with a note naming the game that keeps it.
TEST(GameLibraries, TheUsersGamesFollowTheShippedOnes) {
  TempDir shipped;
  TempDir own;
  WriteGameFolder(shipped, "002-b", "Вторая");
  WriteGameFolder(shipped, "001-a", "Первая");
  WriteGameFolder(own, "004-d", "Четвёртая", kOtherId);
  WriteGameFolder(own, "001-c", "Своя");
  WriteGameFolder(own, "003-dup", "ПЕРВАЯ");  // the shipped 001 has it, in other letter case
  WriteGameFolder(own, "005-empty", "Пустая", testing::kTestId, {});

  ZUNTAGame game;
  std::vector<GameEntry> list;
  std::vector<LibraryNote> notes;
  int calls = 0;
  const int n = ScanGameLibraries(
      shipped.Folder(), own.Folder(), game, list, [&] { ++calls; }, notes);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Subtitles(list), (std::vector<std::string>{"Первая", "Вторая", "Своя", "Четвёртая"}));
  EXPECT_EQ(list[0].Folder, "");
  EXPECT_EQ(list[3].Folder, own.Folder() + "001-c");
  EXPECT_EQ(list[4].ID, kOtherId);
  EXPECT_EQ(calls, 2 * 999);

  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].Name, "003-dup");
  EXPECT_EQ(notes[0].Skip, LibrarySkip::DuplicateSubtitle);
  EXPECT_EQ(notes[0].Number, 3);
  EXPECT_EQ(notes[0].Detail, shipped.Folder() + "001-a");
  EXPECT_EQ(notes[1].Name, "005-empty");
  EXPECT_EQ(notes[1].Skip, LibrarySkip::NoTasks);

  // Without notes the list is the same.
  std::vector<GameEntry> plain;
  EXPECT_EQ(ScanGameLibraries(shipped.Folder(), own.Folder(), game, plain, {}), 4);
  EXPECT_EQ(Subtitles(plain), Subtitles(list));
}

// No user folder, a missing one, or a missing shipped folder add nothing and fail nothing.
TEST(GameLibraries, MissingFolders) {
  TempDir dir;
  WriteGameFolder(dir, "001-a", "Первая");
  const std::string missing = (dir / "missing").string() + kFolderSeparator;
  ZUNTAGame game;
  std::vector<GameEntry> list;
  EXPECT_EQ(ScanGameLibraries(dir.Folder(), "", game, list, {}), 1);
  EXPECT_EQ(ScanGameLibraries(dir.Folder(), missing, game, list, {}), 1);
  EXPECT_EQ(ScanGameLibraries(missing, dir.Folder(), game, list, {}), 1);
  EXPECT_EQ(list[1].Folder, dir.Folder() + "001-a");
  EXPECT_EQ(ScanGameLibraries(missing, missing, game, list, {}), 0);
  EXPECT_EQ(list.size(), 1u);
}

// The next number is counted over every name of both folders that the scan would take a number
// from, files and unusable folders included, so a new game never shares a number.
TEST(GameLibraries, NextGameNumber) {
  struct Case {
    const char* name;
    std::vector<std::string> first;
    std::vector<std::string> second;
    int expected;
  };
  const std::vector<Case> cases = {
      {"empty folders", {}, {}, 1},
      {"shipped only", {"001-a/", "043-b/"}, {}, 44},
      {"the user's higher", {"010-a/"}, {"012-x/", "011-y/"}, 13},
      {"a file counts", {"001-a/", "050-note.txt"}, {}, 51},
      {"four digits count as three", {"1000/"}, {}, 101},
      {"no number", {"ab1/", "07-x/", "index.htm"}, {}, 1},
      {"999 taken", {"999-last/"}, {}, 0},
      {"998 taken", {"998-x/"}, {}, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir first;
    TempDir second;
    for (const auto& [dir, names] : {std::pair{&first, &c.first}, std::pair{&second, &c.second}}) {
      for (const std::string& name : *names) {
        if (name.back() == '/') {
          fs::create_directory(*dir / name.substr(0, name.size() - 1));
        } else {
          WriteFileBytes(*dir / name, "x");
        }
      }
    }
    EXPECT_EQ(NextGameNumber({first.Folder(), second.Folder()}), c.expected);
  }
  EXPECT_EQ(NextGameNumber({"", "/nonexistent/folder/"}), 1);
}

// Folder names are safe on every system and keep the teacher's words readable.
TEST(GameLibraries, NewGameFolderName) {
  struct Case {
    int number;
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {44, "Химия 9 класс", "044-Химия-9-класс"},
      {1, "geometry", "001-geometry"},
      {7, "a/b\\c:d*e?f\"g<h>i|j", "007-a-b-c-d-e-f-g-h-i-j"},
      {123, "  ..hidden..  ", "123-hidden"},
      {5, "", "005-game"},
      {5, "///", "005-game"},
      {999, "v1.2_final", "999-v1.2_final"},
      {12, std::string(58, 'a') + "Жж", "012-" + std::string(58, 'a') + "Ж"},
      {12, std::string(59, 'a') + "Жж", "012-" + std::string(59, 'a')},
      {12, std::string(70, 'b'), "012-" + std::string(60, 'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NewGameFolderName(c.number, c.name), c.expected);
  }
}

}  // namespace
}  // namespace zunta
