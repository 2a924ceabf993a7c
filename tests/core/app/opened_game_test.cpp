#include "core/app/opened_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "bound_by_rights.h"
#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/game/game_libraries.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::Findings;
using testing::GameFile;
using testing::HandOver;
using testing::kTestId;
using testing::ReadFileBytes;
using testing::RunBoundByRights;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kOtherId = "FEDCBA9876543210FEDCBA9876543210";

// The program's arguments: the first that is not an option names the file.
TEST(OpenedGame, GameFileArgument) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{"/home/u/игра.vlk"}, "/home/u/игра.vlk"},
      {{"--verbose", "a.vlk", "b.vlk"}, "a.vlk"},
      {{"-x"}, ""},
      {{"--", "-starts-with-dash.vlk"}, "-starts-with-dash.vlk"},
      {{"--"}, ""},
      {{"", "a.vlk"}, "a.vlk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(GameFileArgument(c.arguments), c.expected);
  }
}

// An installed program's folders: shipped games in program/Data, the user's in user/Data.
class OpenedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ship("001-geometry", "Геометрия", kTestId);
    Ship("007-biology", "Биология", kOtherId);
    locations_.AppFolder = (dir_ / "program").string() + kFolderSeparator;
    locations_.DataFolder = locations_.AppFolder + "Data" + kFolderSeparator;
    locations_.WritableFolder = (dir_ / "user").string() + kFolderSeparator;
    locations_.UserDataFolder = locations_.WritableFolder + "Data" + kFolderSeparator;
    Rescan();
  }

  void Ship(const std::string& name, const std::string& subtitle, std::string_view id) {
    fs::create_directories(dir_ / "program" / "Data" / PathOf(name));
    WriteFileBytes(dir_ / "program" / "Data" / PathOf(name) / "index.vlk",
                   GameFile(subtitle, id, {"a\r\nb"}));
  }
  int Rescan() {
    return ScanGameLibraries(locations_.DataFolder, locations_.UserDataFolder, game_, list_, {});
  }
  OpenedGame Open(const fs::path& path) {
    return OpenGameFile(path.string(), locations_, game_, list_);
  }
  // A game file somewhere outside the library.
  fs::path Outside(const std::string& name, const std::string& bytes) {
    fs::create_directories(dir_ / "downloads");
    WriteFileBytes(dir_ / "downloads" / PathOf(name), bytes);
    return dir_ / "downloads" / PathOf(name);
  }
  // The names in a folder, hidden ones included; none for a missing folder.
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      names.push_back(TextOf(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
  DataLocations locations_;
  ZUNTAGame game_;
  std::vector<GameEntry> list_;
};

// A library game's own file, however its path is spelled, or its folder, is that entry; nothing
// is copied.
TEST_F(OpenedGameTest, ALibraryGameIsItsEntry) {
  const fs::path data = dir_ / "program" / "Data";
  for (const fs::path& path :
       {data / "007-biology" / "index.vlk",
        data / "001-geometry" / ".." / "007-biology" / "index.vlk", data / "007-biology"}) {
    SCOPED_TRACE(path.string());
    const OpenedGame opened = Open(path);
    EXPECT_EQ(opened.Index, 2);
    EXPECT_FALSE(opened.Added);
    EXPECT_EQ(opened.Message, "");
  }
  EXPECT_EQ(list_.size(), 3u);
  EXPECT_FALSE(fs::exists(dir_ / "user"));
  EXPECT_EQ(Open("").Index, 0);
  EXPECT_EQ(Open("").Message, "");
}

// A usable game from elsewhere is copied whole into the user's games under the next number of
// both folders and put on the table; the next start lists it in the same place, and opening it
// again, from anywhere, gives that entry without a second copy.
TEST_F(OpenedGameTest, AGameFromElsewhereJoinsTheLibrary) {
  fs::create_directories(dir_ / "user" / "Data" / "009-own");
  WriteFileBytes(dir_ / "user" / "Data" / "009-own" / "index.vlk",
                 GameFile("Своя", kTestId, {"x\r\ny"}));
  ASSERT_EQ(Rescan(), 3);
  const std::string bytes = GameFile("Химия: вещества", kOtherId, {"Вода —\r\nэто вещество"});
  const fs::path file = Outside("Химия 9 класс.vlk", bytes);

  const OpenedGame opened = Open(file);
  EXPECT_EQ(opened.Message, "");
  EXPECT_TRUE(opened.Added);
  ASSERT_EQ(opened.Index, 4);
  const fs::path copy = dir_ / "user" / "Data" / u8"010-Химия-9-класс" / "index.vlk";
  EXPECT_EQ(list_[4].Folder, (dir_ / "user" / "Data" / u8"010-Химия-9-класс").string());
  EXPECT_EQ(list_[4].Subtitle, "Химия: вещества");
  EXPECT_EQ(list_[4].ID, kOtherId);
  EXPECT_EQ(ReadFileBytes(copy), bytes);
  EXPECT_EQ(Names(dir_ / "user" / "Data"),
            (std::vector<std::string>{"009-own", "010-Химия-9-класс"}));

  const std::vector<GameEntry> before = list_;
  ASSERT_EQ(Rescan(), 4);
  EXPECT_EQ(list_[4].Folder, before[4].Folder);
  for (const fs::path& again : {file, copy}) {
    const OpenedGame second = Open(again);
    EXPECT_EQ(second.Index, 4);
    EXPECT_FALSE(second.Added);
  }
  EXPECT_EQ(list_.size(), 5u);
  EXPECT_EQ(Names(dir_ / "user" / "Data").size(), 2u);
}

// A file whose name is Windows-1251 bytes (made on a Windows machine, or unpacked from an old
// archive) is opened by those bytes; its new folder and any message name it in Cyrillic.
TEST_F(OpenedGameTest, AWindows1251FileNameIsOpenedByItsBytes) {
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows file name is UTF-16, never a string of code-page bytes";
#endif
  const std::string name = "\xD5\xE8\xEC\xE8\xFF.vlk";  // «Химия.vlk» in Windows-1251
  const fs::path file = Outside(name, GameFile("Химия", kOtherId, {"Вода —\r\nэто вещество"}));
  const OpenedGame opened = Open(file);
  EXPECT_EQ(opened.Message, "");
  ASSERT_EQ(opened.Index, 3);
  EXPECT_EQ(list_[3].Subtitle, "Химия");
  EXPECT_EQ(list_[3].Folder, (dir_ / "user" / "Data" / "008-Химия").string());

  const OpenedGame missing = Open(dir_ / "downloads" / "\xCD\xE5\xF2.vlk");  // «Нет.vlk»
  EXPECT_EQ(missing.Index, 0);
  EXPECT_EQ(missing.Message, "Файл «" + (dir_ / "downloads").string() + "/Нет.vlk» не найден.");
}

// An index.vlk from another library takes its folder's name without the number; where the
// program folder may be written, new games join its own Data folder.
TEST_F(OpenedGameTest, NamesAndTheWritableProgramFolder) {
  fs::create_directories(dir_ / "usb" / "012-physics");
  WriteFileBytes(dir_ / "usb" / "012-physics" / "index.vlk", GameFile("Физика", kTestId, {"a"}));
  locations_.WritableFolder = locations_.AppFolder;
  locations_.UserDataFolder.clear();
  const OpenedGame opened = Open(dir_ / "usb" / "012-physics" / "index.vlk");
  EXPECT_EQ(opened.Index, 3);
  EXPECT_EQ(list_[3].Folder, (dir_ / "program" / "Data" / "008-physics").string());
  EXPECT_TRUE(fs::exists(dir_ / "program" / "Data" / "008-physics" / "index.vlk"));
  EXPECT_FALSE(fs::exists(dir_ / "user"));
}

// A file that is no usable game is refused with a message saying why, and nothing of it stays
// in the library's folders.
TEST_F(OpenedGameTest, UnusableFilesAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;  // written as downloads/<name>; none for a missing file
    bool exists;
    std::string message;  // a part of the message
  };
  const std::string game = GameFile("Новая", kOtherId, {"a\r\nb"});
  const std::vector<Case> cases = {
      {"missing.vlk", "", false, "не найден"},
      {"empty.vlk", "", true, "не открывается как игра ZUNTA"},
      {"text.vlk", "Это просто текст, а не игра.", true, "не открывается как игра ZUNTA"},
      {"truncated.vlk", game.substr(0, game.size() - 3), true, "не открывается как игра ZUNTA"},
      {"no-tasks.vlk", GameFile("Без заданий", kOtherId, {}), true, "нет ни одного определения"},
      {"no-id.vlk", GameFile("Без номера", "", {"a"}), true, "нет идентификатора"},
      {"no-subtitle.vlk", GameFile("", kOtherId, {"a"}), true, "нет названия"},
      {"same-subtitle.vlk", GameFile("БИОЛОГИЯ", kTestId, {"c"}), true,
       "уже есть другая игра с названием «Биология»"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = c.exists ? Outside(c.name, c.bytes) : dir_ / "downloads" / PathOf(c.name);
    const OpenedGame opened = Open(file);
    EXPECT_EQ(opened.Index, 0);
    EXPECT_FALSE(opened.Added);
    EXPECT_NE(opened.Message.find(c.message), std::string::npos) << opened.Message;
    EXPECT_EQ(list_.size(), 3u);
    EXPECT_EQ(Names(dir_ / "user" / "Data"), std::vector<std::string>{});
  }
  // A folder without a game file is no game either.
  fs::create_directories(dir_ / "downloads" / "folder");
  EXPECT_NE(Open(dir_ / "downloads" / "folder").Message.find("не найден"), std::string::npos);
}

// Without a free number, or where the copy cannot be written, the game is refused and the
// library stays as it was.
TEST_F(OpenedGameTest, NoRoomForANewGame) {
  const fs::path file = Outside("new.vlk", GameFile("Новая", kOtherId, {"a"}));
  fs::create_directories(dir_ / "user" / "Data" / "999-last");
  OpenedGame opened = Open(file);
  EXPECT_EQ(opened.Index, 0);
  EXPECT_NE(opened.Message.find("нет свободного номера"), std::string::npos) << opened.Message;
  EXPECT_EQ(Names(dir_ / "user" / "Data"), std::vector<std::string>{"999-last"});
  fs::remove_all(dir_ / "user");

  // A user folder that may not be written: by POSIX rights, which Windows does not have.
#if defined(_WIN32)
  return;
#endif
  fs::create_directories(dir_ / "user");
  for (const fs::path& path : {dir_.Path(), dir_ / "downloads", file, dir_ / "user"})
    HandOver(path);
  fs::permissions(dir_ / "user", fs::perms::owner_read | fs::perms::owner_exec);
  std::string findings;
  ASSERT_TRUE(RunBoundByRights(
      [&](Findings& f) {
        const OpenedGame refused = Open(file);
        f.Check(refused.Index == 0, "listed");
        f.Check(refused.Message.find("не удалось скопировать") != std::string::npos,
                "message: " + refused.Message);
        f.Check(list_.size() == 3, "the list grew");
      },
      findings))
      << "no user whom file rights bind";
  EXPECT_EQ(findings, "");
  fs::permissions(dir_ / "user", fs::perms::owner_all);
  EXPECT_EQ(Names(dir_ / "user"), std::vector<std::string>{});
}

}  // namespace
}  // namespace zunta
