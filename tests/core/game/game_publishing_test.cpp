#include "core/game/game_publishing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/path_text.h"
#include "core/game/game_libraries.h"
#include "game_fixture.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::GameFile;
using testing::kTestId;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
using Names = std::vector<std::string>;

constexpr const char* kChemistry = "C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0";
constexpr const char* kBiology = "B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0";

// A class folder whose Data holds two games already, and a teacher's folder of new files.
class GamePublishingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put(data / "001-geometry", GameFile("Геометрия", kTestId, {"a\r\nb"}));
    Put(data / "004-biology", GameFile("Биология", kBiology, {"c\r\nd"}));
  }

  static void Put(const fs::path& folder, const std::string& bytes) {
    fs::create_directories(folder);
    WriteFileBytes(folder / "index.vlk", bytes);
  }

  fs::path Own(const std::string& name, const std::string& bytes) {
    fs::create_directories(dir / "own");
    WriteFileBytes(dir / "own" / PathOf(name), bytes);
    return dir / "own" / PathOf(name);
  }

  GamePublication Publish(const fs::path& file, bool answer = true) {
    asked.clear();
    return PublishGame(
        file.string(), data.string(),
        [&](const GameEntry& listed, const GameEntry& incoming) {
          asked.push_back(listed.Subtitle + " <- " + incoming.Subtitle);
          return answer;
        },
        game);
  }

  Names Folders() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(data)) {
      names.push_back(TextOf(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  Names Listed() {
    std::vector<GameEntry> list;
    ScanGameLibrary(data.string() + "/", game, list, {});
    Names subtitles;
    for (size_t i = 1; i < list.size(); ++i) subtitles.push_back(list[i].Subtitle);
    return subtitles;
  }

  TempDir dir;
  fs::path data = dir / "class" / "Data";
  ZUNTAGame game;
  Names asked;
};

// A new game gets the next free number and its file's name, byte for byte as the file was, and
// the library lists it after the others; publishing it again changes nothing.
TEST_F(GamePublishingTest, ANewGameGetsTheNextNumber) {
  const std::string bytes = GameFile("Химия: вещества", kChemistry, {"Вода —\r\nэто вещество"});
  const GamePublication published = Publish(Own("Химия 9 класс.vlk", bytes));
  ASSERT_TRUE(published.Ok()) << published.Text;
  EXPECT_FALSE(published.Replaced);
  EXPECT_EQ(published.Game.Folder, (data / u8"005-Химия-9-класс").string());
  EXPECT_EQ(published.Game.ID, kChemistry);
  EXPECT_EQ(published.Text, "Игра «Химия: вещества» добавлена в папку «" +
                                (data / u8"005-Химия-9-класс").string() + "».");
  EXPECT_EQ(ReadFileBytes(data / u8"005-Химия-9-класс" / "index.vlk"), bytes);
  EXPECT_EQ(Folders(), (Names{"001-geometry", "004-biology", "005-Химия-9-класс"}));
  EXPECT_EQ(Listed(), (Names{"Геометрия", "Биология", "Химия: вещества"}));
  EXPECT_TRUE(asked.empty());

  const GamePublication again = Publish(Own("Химия 9 класс.vlk", bytes));
  ASSERT_TRUE(again.Ok()) << again.Text;
  EXPECT_TRUE(again.Unchanged);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Folders(), (Names{"001-geometry", "004-biology", "005-Химия-9-класс"}));

  // An index.vlk of another game folder is named after its folder, without the number; a missing
  // library is made.
  fs::remove_all(data);
  Put(dir / "usb" / "012-physics", GameFile("Физика", kChemistry, {"e"}));
  const GamePublication first = Publish(dir / "usb" / "012-physics");
  ASSERT_TRUE(first.Ok()) << first.Text;
  EXPECT_EQ(Folders(), Names{"001-physics"});
}

// A game whose identifier is listed is a new version: asked about, it replaces the listed file in
// its folder (number and results kept), even under a new subtitle; declined, nothing changes.
TEST_F(GamePublishingTest, ANewVersionReplacesTheGameInPlace) {
  const std::string before = ReadFileBytes(data / "001-geometry" / "index.vlk");
  const fs::path fixed = Own("geometry.vlk", GameFile("Геометрия", kTestId, {"a\r\nb", "c\r\nd"}));
  const GamePublication declined = Publish(fixed, false);
  EXPECT_EQ(declined.Problem, PublishProblem::Declined);
  EXPECT_EQ(declined.Text, "Игра «Геометрия» оставлена без изменений.");
  EXPECT_EQ(asked, Names{"Геометрия <- Геометрия"});
  EXPECT_EQ(ReadFileBytes(data / "001-geometry" / "index.vlk"), before);

  const GamePublication replaced = Publish(fixed, true);
  ASSERT_TRUE(replaced.Ok()) << replaced.Text;
  EXPECT_TRUE(replaced.Replaced);
  EXPECT_EQ(replaced.Game.Folder, (data / "001-geometry").string());
  EXPECT_EQ(ReadFileBytes(data / "001-geometry" / "index.vlk"), ReadFileBytes(fixed));
  EXPECT_EQ(Folders(), (Names{"001-geometry", "004-biology"}));

  const fs::path renamed = Own("g2.vlk", GameFile("Геометрия, 7 класс", kTestId, {"x\r\ny"}));
  const GamePublication retitled = Publish(renamed);
  ASSERT_TRUE(retitled.Ok()) << retitled.Text;
  EXPECT_EQ(asked, Names{"Геометрия <- Геометрия, 7 класс"});
  EXPECT_EQ(retitled.Game.Subtitle, "Геометрия, 7 класс");
  EXPECT_EQ(Listed(), (Names{"Геометрия, 7 класс", "Биология"}));
  EXPECT_EQ(ReadFileBytes(data / "001-geometry" / "index.vlk"), ReadFileBytes(renamed));
}

// What the library would not list, or would hide behind another game, is refused with the
// reason, and no trace of it stays in the library.
TEST_F(GamePublishingTest, UnusableGamesAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;  // none: the file is missing
    PublishProblem problem;
    const char* text;  // a part of the text
  };
  const std::string game5 = GameFile("Новая", kChemistry, {"a\r\nb"});
  const std::vector<Case> cases = {
      {"missing.vlk", "", PublishProblem::Missing, "не найден"},
      {"text.vlk", "Это просто текст", PublishProblem::Unreadable, "не открывается как игра"},
      {"cut.vlk", game5.substr(0, game5.size() - 3), PublishProblem::Unreadable,
       "не открывается как игра"},
      {"no-tasks.vlk", GameFile("Пустая", kChemistry, {}), PublishProblem::NotListable,
       "нет ни одного определения"},
      {"no-id.vlk", GameFile("Без номера", "", {"a"}), PublishProblem::NotListable,
       "нет идентификатора"},
      {"no-subtitle.vlk", GameFile("", kChemistry, {"a"}), PublishProblem::NotListable,
       "нет названия"},
      {"same-subtitle.vlk", GameFile("БИОЛОГИЯ", kChemistry, {"a"}), PublishProblem::SubtitleTaken,
       "уже есть другая игра с названием «Биология»"},
      {"version-named-as-other.vlk", GameFile("Биология", kTestId, {"a"}),
       PublishProblem::SubtitleTaken, "уже есть другая игра с названием «Биология»"},
  };
  const Names before = Folders();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = c.bytes.empty() && c.problem == PublishProblem::Missing
                              ? dir / "own" / c.name
                              : Own(c.name, c.bytes);
    const GamePublication refused = Publish(file);
    EXPECT_EQ(refused.Problem, c.problem);
    EXPECT_NE(refused.Text.find(c.text), std::string::npos) << refused.Text;
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Folders(), before);
  }
}

// A library may be written when a file can be made there; a missing one cannot, and the probe
// leaves nothing behind.
TEST_F(GamePublishingTest, WhetherALibraryMayBeWritten) {
  EXPECT_TRUE(MayWriteLibrary(data.string()));
  EXPECT_EQ(Folders(), (Names{"001-geometry", "004-biology"}));
  EXPECT_FALSE(MayWriteLibrary((dir / "missing").string()));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Without a free number the game is refused and the library stays as it was.
TEST_F(GamePublishingTest, NoFreeNumber) {
  fs::create_directories(data / "999-last");
  const GamePublication refused = Publish(Own("new.vlk", GameFile("Новая", kChemistry, {"a"})));
  EXPECT_EQ(refused.Problem, PublishProblem::NoFreeNumber);
  EXPECT_EQ(Folders(), (Names{"001-geometry", "004-biology", "999-last"}));
}

// The class folder's games come after the shipped and the user's own, and a subtitle already
// listed hides the class's game of that name.
TEST(AppendGameLibrary, ListsTheClassGamesLast) {
  TempDir dir;
  const auto put = [&](const std::string& folder, const char* subtitle, std::string_view id) {
    fs::create_directories(dir / folder);
    WriteFileBytes(dir / folder / "index.vlk", GameFile(subtitle, id, {"a\r\nb"}));
  };
  put("program/Data/001-geometry", "Геометрия", kTestId);
  put("user/Data/002-own", "Своя", kBiology);
  put("class/Data/001-chemistry", "Химия", kChemistry);
  put("class/Data/002-geometry", "геометрия", kBiology);
  ZUNTAGame game;
  std::vector<GameEntry> list;
  ScanGameLibraries(dir.Folder() + "program/Data/", dir.Folder() + "user/Data/", game, list, {});
  EXPECT_EQ(AppendGameLibrary(dir.Folder() + "class/Data/", game, list, {}), 3);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3].Subtitle, "Химия");
  EXPECT_EQ(list[3].Folder, dir.Folder() + "class/Data/001-chemistry");
  EXPECT_EQ(AppendGameLibrary("", game, list, {}), 3);
  EXPECT_EQ(AppendGameLibrary(dir.Folder() + "missing/Data/", game, list, {}), 3);
}

}  // namespace
}  // namespace zunta
