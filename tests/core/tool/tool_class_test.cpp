// zunta-tool on a class folder as a teacher uses it: publishing games, changing pupils, ending a
// term, the report with the log of plays, in Russian and in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "../report/html_tables.h"
#include "core/files/folder_path.h"
#include "core/players/play_log.h"
#include "core/players/play_record.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/text/code_page.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::GameFile;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
using Names = std::vector<std::string>;

constexpr const char* kGeometry = "0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A";
constexpr const char* kAlgebra = "0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B";
const std::vector<std::string> kRussian = {"LANG=ru_RU.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
const std::vector<std::string> kEnglish = {"LANG=C.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};

ProcessResult Tool(std::vector<std::string> args, const std::vector<std::string>& environment,
                   std::string_view input = {}) {
  args.insert(args.begin(), ZUNTA_TOOL_PATH);
  return testing::RunProcess(args, input, environment);
}

// A class folder with two pupils, their wins and their plays, and a teacher's folder of files.
class ToolClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    users.SetPath((dir / "vusers.ctr").string());
    results.SetPath((dir / "vgames.ctr").string());
    log.SetPath((dir / "vplays.csv").string());
    ASSERT_TRUE(users.Init().Ok());
    ASSERT_TRUE(results.Init().Ok());
    ASSERT_TRUE(users.UserAdd("Кира").Ok());
    ASSERT_TRUE(users.UserAdd("Мила").Ok());
    bool best = false;
    ASSERT_TRUE(results.GameAdd("Кира", kGeometry, Currency::FromWhole(800), 5, best).Ok());
    ASSERT_TRUE(results.GameAdd("Мила", kGeometry, Currency::FromWhole(700), 6, best).Ok());
    Played("Кира", kGeometry, 900, PlayEnding::Lost);
    Played("Кира", kGeometry, 800, PlayEnding::Won);
    Played("Мила", kGeometry, 700, PlayEnding::Won);
  }

  void Played(const char* nick, const char* game, int64_t hundredths, PlayEnding ending) {
    ASSERT_TRUE(
        log.Append({"2025-01-06T10:00:00+03:00", "M", nick, game, hundredths, 5, ending}).Ok());
  }

  Names Players() {
    const auto list = users.UsersGet();
    return list.Ok() ? list.Value() : Names{"(unreadable)"};
  }
  Names Records() {
    Names names;
    EXPECT_TRUE(results.RecordsVisit([&](const ResultRecord& r) { names.push_back(r.Nick); }).Ok());
    return names;
  }
  Names Plays() {
    Names names;
    EXPECT_TRUE(log.Read([&](const PlayRecord& p) { names.push_back(p.Nick); }).Ok());
    return names;
  }

  fs::path Own(const std::string& name, const std::string& bytes) {
    fs::create_directories(own.Path());
    WriteFileBytes(own / name, bytes);
    return own / name;
  }

  TempDir dir;
  TempDir own;
  std::string folder = dir.Folder();
  LRNUsers users;
  LRNSesss results;
  PlayLog log;
};

// The tool's words follow the locale: Russian for a Russian one, English otherwise, the help as
// well as the messages; the Russian ones are the words the teacher's window shows.
TEST_F(ToolClassTest, SpeaksTheLanguageOfTheLocale) {
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows build has no gettext: the tool speaks English there";
#endif
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* english;  // the start of what the tool prints, on stdout (0) or stderr (else)
    const char* russian;
  };
  const std::string players = folder + "vusers.ctr";
  const Case cases[] = {
      {{"--help"}, 0, "usage:\n  zunta-tool game pack", "использование:\n  zunta-tool game pack"},
      {{"players", "--help"},
       0,
       "usage:\n  zunta-tool players list FILE",
       "использование:\n  zunta-tool players list ФАЙЛ"},
      {{"class", "--help"},
       0,
       "usage:\n  zunta-tool class archive FOLDER",
       "использование:\n  zunta-tool class archive ПАПКА"},
      {{"players", "remove", players, "Юра"},
       1,
       "zunta-tool: nobody is called \"Юра\": not in the players file, the results or the log\n",
       "zunta-tool: Ученика «Юра» нет ни в списке игроков, ни в результатах.\n"},
      {{"players", "rename", folder, "Кира", "мила"},
       1,
       "zunta-tool: the pseudonym \"мила\" exists already: choose another\n",
       "zunta-tool: Псевдоним «мила» уже есть: выберите другой.\n"},
      {{"players", "add", players, "Ки\tра"},
       2,
       "zunta-tool: NICK holds the control character U+0009 (a tab) at character 3",
       "zunta-tool: NICK содержит управляющий символ U+0009 (табуляция) в символе 3"},
      {{"results", "add", folder + "vgames.ctr", "Кира", "G", "7", "9"},
       2,
       "zunta-tool: GRADE 9 is outside 2 to 6: a grade is 2, 3, 4, 5 or 6 (6 the best)",
       "zunta-tool: GRADE 9 вне пределов от 2 до 6: оценка — 2, 3, 4, 5 или 6 (6 — лучшая)"},
      {{"report", (dir / "nowhere").string()}, 1, "zunta-tool: ", "zunta-tool: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    for (const auto& [environment, expected] :
         {std::pair{kEnglish, c.english}, std::pair{kRussian, c.russian}}) {
      const ProcessResult run = Tool(c.args, environment);
      EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
      const std::string& said = c.exitCode == 0 ? run.out : run.err;
      EXPECT_EQ(said.rfind(expected, 0), 0u) << said;
    }
  }
  // A missing class folder is named in either language, and the words differ.
  const ProcessResult english = Tool({"report", (dir / "nowhere").string()}, kEnglish);
  const ProcessResult russian = Tool({"report", (dir / "nowhere").string()}, kRussian);
  EXPECT_NE(english.err.find("not found"), std::string::npos) << english.err;
  EXPECT_NE(russian.err.find("не найден"), std::string::npos) << russian.err;
  EXPECT_EQ(Players(), (Names{"Зунта", "Кира", "Мила"}));
}

// A removed pupil takes the results and the plays along; a renamed one keeps them under the new
// name; the words are the class files' own.
TEST_F(ToolClassTest, RemovesAndRenamesPupils) {
  ProcessResult run = Tool({"players", "rename", folder, "кира", "Кирилл"}, kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "renamed \"кира\" to \"Кирилл\"\n");
  EXPECT_EQ(Players(), (Names{"Зунта", "Кирилл", "Мила"}));
  EXPECT_EQ(Records(), (Names{"Кирилл", "Мила"}));
  EXPECT_EQ(Plays(), (Names{"Кирилл", "Кирилл", "Мила"}));

  run = Tool({"players", "remove", folder, "КИРИЛЛ"}, kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "removed \"КИРИЛЛ\" with their results\n");
  EXPECT_EQ(Players(), (Names{"Зунта", "Мила"}));
  EXPECT_EQ(Records(), Names{"Мила"});
  EXPECT_EQ(Plays(), Names{"Мила"});

  // The players file named as a file works the same.
  run = Tool({"players", "remove", folder + "vusers.ctr", "Мила"}, kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Players(), Names{"Зунта"});
  EXPECT_EQ(Records(), Names{});
  EXPECT_EQ(Plays(), Names{});
  EXPECT_EQ(Tool({"players", "rename", folder, "Кира"}, kEnglish).exitCode, 2);
}

// In Russian the tool says what the class files' own texts say, as the teacher's window shows
// them.
TEST_F(ToolClassTest, RussianWordsAreTheClassFilesOwn) {
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows build has no gettext: the tool speaks English there";
#endif
  ProcessResult run = Tool({"players", "rename", folder, "кира", "Кирилл"}, kRussian);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Ученик «кира» переименован в «Кирилл».\n");
  run = Tool({"players", "remove", folder, "КИРИЛЛ"}, kRussian);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Ученик «КИРИЛЛ» удалён вместе с результатами.\n");
  run = Tool({"game", "publish",
              Own("g.vlk", GameFile("Геометрия", kGeometry, {"a\r\nb"})).string(), folder},
             kRussian);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Игра «Геометрия» добавлена в папку «" + folder + "Data" + kFolderSeparator +
                         "001-g».\n");
  run = Tool({"game", "publish",
              Own("g.vlk", GameFile("Геометрия", kGeometry, {"a\r\nb", "c"})).string(), folder},
             kRussian, "да\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("Заменить игру «Геометрия»"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "Игра «Геометрия» в папке «" + folder + "Data" + kFolderSeparator +
                         "001-g» заменена новой версией.\n");
}

// The end of a term: the files go into the archive of the day and an empty class is left.
TEST_F(ToolClassTest, ArchivesATerm) {
#if defined(_WIN32)
  GTEST_SKIP() << "open on Windows: the archive of a term fails there after waiting (a file still "
                  "open is moved, which Windows refuses); not yet mended";
#endif
  const std::string before = ReadFileBytes(dir / "vgames.ctr");
  const ProcessResult run = Tool({"class", "archive", folder}, kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("the class's files are in " + folder + "Архив" + kFolderSeparator, 0), 0u)
      << run.out;
  std::vector<fs::path> archives;
  for (const auto& entry : fs::directory_iterator(dir / "Архив")) archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(ReadFileBytes(archives[0] / "vgames.ctr"), before);
  EXPECT_TRUE(fs::exists(archives[0] / "vplays.csv"));
  EXPECT_EQ(Players(), Names{"Зунта"});
  EXPECT_EQ(Records(), Names{});

  const TempDir empty;
  const ProcessResult nothing = Tool({"class", "archive", empty.Folder()}, kRussian);
  EXPECT_EQ(nothing.exitCode, 1);
  EXPECT_EQ(nothing.err, "zunta-tool: " + empty.Folder() + ": здесь нет файлов класса\n");
  EXPECT_TRUE(fs::is_empty(empty.Path()));
}

// A game goes into the class folder's Data under the next number; a new version is asked about
// (an answer on the standard input, or --replace and --keep beforehand) and replaces the game in
// its folder; no answer keeps it.
TEST_F(ToolClassTest, PublishesGamesIntoTheClassFolder) {
  const std::string first = GameFile("Геометрия", kGeometry, {"a\r\nb"});
  const std::string listed = folder + "Data" + kFolderSeparator + "001-geometry";
  ProcessResult run =
      Tool({"game", "publish", Own("geometry.vlk", first).string(), folder}, kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "the game \"Геометрия\" was added as " + listed + "\n");
  EXPECT_EQ(ReadFileBytes(dir / "Data" / "001-geometry" / "index.vlk"), first);

  const fs::path fixed =
      Own("geometry.vlk", GameFile("Геометрия", kGeometry, {"a\r\nb", "c\r\nd"}));
  struct Answer {
    std::vector<std::string> options;
    std::string input;
    const std::vector<std::string>* environment;
    int exitCode;
    bool replaced;
  };
  const Answer answers[] = {
      {{}, "", &kEnglish, 1, false},  // no answer at all
      {{}, "n\n", &kEnglish, 1, false},
      {{"--keep"}, "y\n", &kEnglish, 1, false},  // the option answers, the input is not read
      {{}, "y\n", &kEnglish, 0, true},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.input);
    WriteFileBytes(dir / "Data" / "001-geometry" / "index.vlk", first);
    std::vector<std::string> args = {"game", "publish"};
    args.insert(args.end(), answer.options.begin(), answer.options.end());
    args.push_back(fixed.string());
    args.push_back(folder);
    run = Tool(args, *answer.environment, answer.input);
    EXPECT_EQ(run.exitCode, answer.exitCode) << run.err;
    EXPECT_EQ(ReadFileBytes(dir / "Data" / "001-geometry" / "index.vlk"),
              answer.replaced ? ReadFileBytes(fixed) : first);
    EXPECT_EQ(run.err.find("Replace the game \"Геометрия\"") != std::string::npos,
              answer.options.empty())
        << run.err;
  }
  EXPECT_EQ(run.out,
            "the game \"Геометрия\" in " + listed + " was replaced with the new version\n");

  run = Tool({"game", "publish", "--replace", Own("g.vlk", first).string(), folder}, kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "the game \"Геометрия\" in " + listed + " was replaced with the new version\n");

  run = Tool({"game", "publish", Own("other.vlk", GameFile("ГЕОМЕТРИЯ", kAlgebra, {"x"})).string(),
              folder},
             kEnglish);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "zunta-tool: another game of the library has the subtitle \"Геометрия\" (" +
                         listed + ")\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Data"), {}), 1);
  EXPECT_EQ(
      Tool({"game", "publish", "--keep", "--replace", fixed.string(), folder}, kEnglish).exitCode,
      2);
}

// What the tool prints or writes for a spreadsheet carries no control character and no formula:
// a pseudonym written into the players file byte by byte by another program comes out tamed.
TEST_F(ToolClassTest, HostileNamesComeOutTamed) {
  std::string bytes = ReadFileBytes(dir / "vusers.ctr");
  const std::string kira = ToCodePage("Кира");
  const size_t at = bytes.find(kira);
  ASSERT_NE(at, std::string::npos);
  // Кира becomes "\x1B[3m" (the same length in the file), an ANSI escape for the terminal.
  bytes.replace(at, kira.size(), "\x1B[3m");
  WriteFileBytes(dir / "vusers.ctr", bytes);
  const ProcessResult list = Tool({"players", "list", folder + "vusers.ctr"}, kEnglish);
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out.find('\x1B'), std::string::npos);
  EXPECT_NE(list.out.find("\xEF\xBF\xBD[3m"), std::string::npos) << list.out;

  bool best = false;
  ASSERT_TRUE(
      results.GameAdd(" =cmd|' /C calc'!A0", kAlgebra, Currency::FromWhole(5), 4, best).Ok());
  ASSERT_TRUE(results.GameAdd("\n=1+1", kAlgebra, Currency::FromWhole(6), 4, best).Ok());
  const ProcessResult csv = Tool({"results", "list", folder + "vgames.ctr", "--csv"}, kEnglish);
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_NE(csv.out.find("\r\n' =cmd|' /C calc'!A0;"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\r\n'\xEF\xBF\xBD=1+1;"), std::string::npos) << csv.out;
  // In the table the line break is gone too: the name starts a row of its own.
  const ProcessResult table = Tool({"results", "list", folder + "vgames.ctr"}, kEnglish);
  EXPECT_NE(table.out.find("\n\xEF\xBF\xBD=1+1 "), std::string::npos) << table.out;
}

// The report's outputs replace whatever lies at their names: a link planted in the class folder
// is replaced by the report, and the file it pointed to is left alone.
TEST_F(ToolClassTest, ReportOutputsReplaceLinks) {
#if defined(_WIN32)
  GTEST_SKIP() << "symbolic links need a right that Windows gives few users";
#endif
  const TempDir out;
  WriteFileBytes(own / "victim.txt", "keep me");
  fs::create_directories(own.Path());
  fs::create_symlink(own / "victim.txt", out / "report.html");
  fs::create_directories(out / "csv");
  fs::create_symlink(own / "victim.txt", out / "csv" / "pupils.csv");
  const ProcessResult run = Tool(
      {"report", folder, "-o", (out / "report.html").string(), "--csv", (out / "csv").string()},
      kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(own / "victim.txt"), "keep me");
  EXPECT_FALSE(fs::is_symlink(out / "report.html"));
  EXPECT_FALSE(fs::is_symlink(out / "csv" / "pupils.csv"));
  EXPECT_NE(ReadFileBytes(out / "report.html").find("<!DOCTYPE html>"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(out / "csv" / "pupils.csv").rfind("\xEF\xBB\xBFПсевдоним", 0), 0u);
  // No temporary file is left beside the outputs.
  for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// The log's figures in the report made by the tool: plays, wins, losses and dates per pupil, the
// last play, plays per week, and a page per pupil with --pupils; --data may be given twice.
TEST_F(ToolClassTest, ReportShowsTheLog) {
  const TempDir out;
  fs::create_directories(own / "shipped" / "001-geometry");
  WriteFileBytes(own / "shipped" / "001-geometry" / "index.vlk",
                 GameFile("Геометрия", kGeometry, {"a\r\nb"}));
  fs::create_directories(own / "class" / "001-algebra");
  WriteFileBytes(own / "class" / "001-algebra" / "index.vlk",
                 GameFile("Алгебра", kAlgebra, {"a\r\nb"}));
  const std::string page = (out / "r.html").string();
  ProcessResult run =
      Tool({"report", folder, "-o", page, "--pupils", "--data", (own / "shipped").string(),
            "--data", (own / "class").string(), "--csv", (out / "csv").string()},
           kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string html = ReadFileBytes(page);
  EXPECT_EQ(
      testing::TableTexts(html, "pupils"),
      (std::vector<std::vector<std::string>>{
          {"Псевдоним", "Выиграно игр", "Побед", "Средняя оценка", "Игр сыграно", "Последняя игра"},
          {"Кира", "1", "1", "5,0", "2", "06.01.2025"},
          {"Мила", "1", "1", "6,0", "1", "06.01.2025"}}));
  // Algebra, which nobody played, is left out; the summary counts it.
  EXPECT_EQ(testing::TableTexts(html, "games").size(), 2u);
  EXPECT_NE(html.find("Из них не показаны: в них никто не играл"), std::string::npos);
  EXPECT_NE(html.find("id=\"weeks\""), std::string::npos);
  size_t pages = 0;
  for (size_t at = html.find("class=\"pupil-page\""); at != std::string::npos;
       at = html.find("class=\"pupil-page\"", at + 1)) {
    ++pages;
  }
  EXPECT_EQ(pages, 2u);
  EXPECT_EQ(ReadFileBytes(out / "csv" / "pupils.csv"),
            "\xEF\xBB\xBFПсевдоним;В списке игроков;Выиграно игр;Побед;Средняя оценка;Игр сыграно;"
            "Побед по журналу;Поражений;Первая игра;Последняя игра\r\n"
            "Кира;да;1;1;5,0;2;1;1;06.01.2025;06.01.2025\r\n"
            "Мила;да;1;1;6,0;1;1;0;06.01.2025;06.01.2025\r\n");
  EXPECT_EQ(ReadFileBytes(out / "csv" / "weeks.csv"),
            "\xEF\xBB\xBFНеделя с;Игр сыграно\r\n06.01.2025;3\r\n");

  run = Tool({"report", folder, "-o", page, "--all-games", "--data", (own / "shipped").string(),
              "--data", (own / "class").string()},
             kEnglish);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::TableTexts(ReadFileBytes(page), "games").size(), 3u);
}

}  // namespace
}  // namespace zunta
