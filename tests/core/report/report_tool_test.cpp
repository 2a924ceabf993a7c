#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "class_folder.h"
#include "html_tables.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::ClassFolder;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::TableTexts;
using testing::TempDir;
using Texts = std::vector<std::vector<std::string>>;

constexpr const char* kGeometry = "0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A";
constexpr const char* kAlgebra = "0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B";
constexpr const char* kPhysics = "0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C";
constexpr const char* kRemoved = "0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D";

ProcessResult Tool(std::vector<std::string> args) {
  args.insert(args.begin(), ZUNTA_TOOL_PATH);
  return testing::RunProcess(args, {}, testing::kEnglishLocale);
}

// Every file below a folder with its bytes, to show that a run changed nothing there.
std::map<std::string, std::string> FolderState(const fs::path& folder) {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    state[entry.path().string()] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "/";
  }
  return state;
}

// The class: six pupils in the players file (Anna sorts before the built-in pseudonym, so the
// file keeps her last), three games in the library and one that has left it, wins under other
// letter cases than the names were written in, and a guest whom the players file lacks.
class ReportToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    room.AddPupils({"Кира", "Мила", "Лада", "Юра", "Anna"});
    room.AddGame("001-geometry", kGeometry, "Геометрия");
    room.AddGame("002-algebra", kAlgebra, "Алгебра");
    room.AddGame("003-physics", kPhysics, "Физика");
    room.Win("Кира", kGeometry, 500, 3);
    room.Win("Кира", kGeometry, 400, 2);
    room.Win("Мила", kGeometry, 350, 5);
    room.Win("лада", kGeometry, 350, 6);
    room.Win("КИРА", "0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b", 6543, 4);
    room.Win("Мила", kRemoved, 1000, 6);
    room.Win("Гость", kAlgebra, 7000, 3);
  }

  ProcessResult Report(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"report", room.Folder()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Tool(args);
  }

  ClassFolder room;
  TempDir out;
  std::string page = (out / "report.html").string();
};

// The figures of every table, checked cell by cell against the store's own rules: the record is
// the first of equal best times, averages of averages round half to even, names match in any
// letter case and come alphabetically, and a game that left the library keeps its identifier.
TEST_F(ReportToolTest, PageHoldsTheClassFigures) {
  const auto before = FolderState(room.Dir().Path());
  const ProcessResult run = Report({"-o", page, "--all-games"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(FolderState(room.Dir().Path()), before);  // read only: nothing made, nothing changed
  const std::string html = ReadFileBytes(page);

  const Texts games = TableTexts(html, "games");
  ASSERT_EQ(games.size(), 5u);
  EXPECT_EQ(games[0], (std::vector<std::string>{"№", "Игра", "Победителей", "Побед", "Рекорд",
                                                "Рекордсмен", "Среднее время", "Оценки 6–2"}));
  const Texts expectedGames = {
      {"1", "Геометрия", "3", "4", "3,50", "Мила", "3,83"},
      // The holder as the record spells the name.
      {"2", "Алгебра", "2", "2", "1:05,43", "КИРА", "1:07,72"},
      {"3", "Физика", "0", "0", "—", "—", "—"},
      {"4", std::string(kRemoved) + " (нет в библиотеке)", "1", "1", "10,00", "Мила", "10,00"},
  };
  for (size_t i = 0; i < expectedGames.size(); ++i) {
    SCOPED_TRACE(expectedGames[i][1]);
    const std::vector<std::string> shown(games[i + 1].begin(), games[i + 1].begin() + 7);
    EXPECT_EQ(shown, expectedGames[i]);
  }
  // The spread of grades, 6 to 2, as the chart's title says it.
  const auto gameRows = testing::TableRows(testing::ElementById(html, "games"));
  EXPECT_NE(gameRows[1][7].raw.find("<title>6: 1, 5: 1, 4: 0, 3: 0, 2: 1</title>"),
            std::string::npos)
      << gameRows[1][7].raw;
  EXPECT_NE(gameRows[2][7].raw.find("<title>6: 0, 5: 0, 4: 1, 3: 1, 2: 0</title>"),
            std::string::npos);

  EXPECT_EQ(TableTexts(html, "pupils"),
            (Texts{
                {"Псевдоним", "Выиграно игр", "Побед", "Средняя оценка"},
                {"Anna", "0", "0", "—"},
                {"Гость (нет в списке игроков)", "1", "1", "3,0"},
                {"Кира", "2", "3", "3,0"},
                {"Лада", "1", "1", "6,0"},
                {"Мила", "2", "2", "5,5"},
                {"Юра", "0", "0", "—"},
            }));

  const std::string noWins = testing::ElementById(html, "no-wins");
  EXPECT_EQ(testing::HtmlText(noWins), "\nAnna\nЮра\n");

  const Texts matrix = TableTexts(html, "matrix-1");
  EXPECT_EQ(matrix, (Texts{
                        {"Псевдоним", "Игр", "1", "2", "3", "4"},
                        {"Anna", "0", "", "", "", ""},
                        {"Гость", "1", "", "3", "", ""},
                        {"Кира", "2", "2", "4", "", ""},
                        {"Лада", "1", "6", "", "", ""},
                        {"Мила", "2", "5", "", "", "6"},
                        {"Юра", "0", "", "", "", ""},
                    }));
  EXPECT_EQ(testing::ElementById(html, "matrix-2"), "");
  // Colour and sort key come with the grade, so the table sorts and reads without a script.
  const auto matrixRows = testing::TableRows(testing::ElementById(html, "matrix-1"));
  EXPECT_EQ(matrixRows[3][2].attrs, " class=\"g g2\" data-v=\"2\"");
  EXPECT_EQ(matrixRows[4][2].attrs, " class=\"g g6\" data-v=\"6\"");
  EXPECT_EQ(matrixRows[1][0].attrs, " data-v=\"0\"");
  EXPECT_EQ(matrixRows[6][0].attrs, " data-v=\"5\"");

  EXPECT_EQ(TableTexts(html, "plays"),
            (Texts{
                {"Игра", "Оценка", "Побед", "Лучшее время", "Среднее время", "Рекорд игры",
                 "Отставание от рекорда"},
                {"Гость (нет в списке игроков)"},
                {"Алгебра", "3", "1", "1:10,00", "1:10,00", "1:05,43", "+4,57"},
                {"Кира"},
                {"Геометрия", "2", "2", "4,00", "4,50", "3,50", "+0,50"},
                {"Алгебра", "4", "1", "1:05,43", "1:05,43", "1:05,43", "рекорд"},
                {"Лада"},
                {"Геометрия", "6", "1", "3,50", "3,50", "3,50", "рекорд"},
                {"Мила"},
                {"Геометрия", "5", "1", "3,50", "3,50", "3,50", "рекорд"},
                {std::string(kRemoved), "6", "1", "10,00", "10,00", "10,00", "рекорд"},
            }));

  EXPECT_EQ(TableTexts(html, "summary"), (Texts{
                                             {"Учеников в списке игроков", "5"},
                                             {"Из них выиграли хотя бы одну игру", "3"},
                                             {"Игр в библиотеке", "3"},
                                             {"Записей в файле результатов", "6"},
                                             {"Побед всего", "7"},
                                         }));
}

// One file that opens anywhere: nothing is fetched (no external style, script, picture or
// font), the matrix is marked for the script, and the print style sheet sets A4.
TEST_F(ReportToolTest, PageIsSelfContained) {
  ASSERT_EQ(Report({"-o", page}).exitCode, 0);
  const std::string html = ReadFileBytes(page);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<html lang=\"ru\">"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  for (const char* fetch : {" src=", " href=", "@import", "url(", "<link", "<img", "<iframe"}) {
    EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
  }
  EXPECT_NE(html.find("class=\"matrix sortable\""), std::string::npos);
  EXPECT_NE(html.find("@page{size:A4"), std::string::npos);
  EXPECT_NE(html.find("@media print{"), std::string::npos);
  EXPECT_NE(html.find("<svg class=\"bars\""), std::string::npos);
}

// Markup in a pseudonym is text on the page, never markup.
TEST_F(ReportToolTest, NamesAreEscaped) {
  room.AddPupils({"<b>Я&Ты</b>"});
  room.Win("<b>Я&Ты</b>", kPhysics, 900, 4);
  ASSERT_EQ(Report({"-o", page}).exitCode, 0);
  const std::string html = ReadFileBytes(page);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;Я&amp;Ты&lt;/b&gt;"), std::string::npos);
  const Texts games = TableTexts(html, "games");
  EXPECT_EQ(games[3][5], "<b>Я&Ты</b>");
}

// A new results file: every game unwon, every pupil without a win, no plays.
TEST(ReportEmpty, EmptyResultsFile) {
  ClassFolder room;
  room.AddPupils({"Кира", "Мила"});
  room.AddGame("001-geometry", kGeometry, "Геометрия");
  TempDir out;
  const std::string page = (out / "r.html").string();
  const ProcessResult run = Tool({"report", room.Folder(), "-o", page, "--all-games"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string html = ReadFileBytes(page);
  EXPECT_EQ(TableTexts(html, "games")[1],
            (std::vector<std::string>{"1", "Геометрия", "0", "0", "—", "—", "—", "—"}));
  EXPECT_EQ(testing::HtmlText(testing::ElementById(html, "no-wins")), "\nКира\nМила\n");
  EXPECT_EQ(TableTexts(html, "plays").size(), 1u);  // the head row only
  EXPECT_EQ(TableTexts(html, "summary")[3],
            (std::vector<std::string>{"Записей в файле результатов", "0"}));
}

// A network folder holds no games: they are named by their identifiers, the page and the
// command say why, and --data names the library to take the names from.
TEST_F(ReportToolTest, LibraryElsewhereOrMissing) {
  fs::rename(room.Dir() / "Data", out / "Data");
  ProcessResult run = Report({"-o", page});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("no games in"), std::string::npos) << run.err;
  std::string html = ReadFileBytes(page);
  EXPECT_NE(html.find("Игры не найдены в папке"), std::string::npos);
  Texts games = TableTexts(html, "games");
  ASSERT_EQ(games.size(), 4u);  // the three games of the results file only
  EXPECT_EQ(games[1][1], std::string(kGeometry) + " (нет в библиотеке)");
  // The first record spells the identifier of Algebra in small letters.
  EXPECT_EQ(games[2][1], std::string("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b (нет в библиотеке)"));

  run = Report({"-o", page, "--data", (out / "Data").string(), "--all-games"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  games = TableTexts(ReadFileBytes(page), "games");
  ASSERT_EQ(games.size(), 5u);
  EXPECT_EQ(games[2][1], "Алгебра");
}

// The CSV form: a byte order mark, Russian heads, ';' between fields, times in seconds with a
// decimal comma, CR LF; with ',' the fields holding a decimal comma are quoted. Empty fields
// where a figure does not exist, and a name that a spreadsheet would take for a formula is
// written as text.
TEST_F(ReportToolTest, CsvFiles) {
  room.AddPupils({"=1+2"});
  const fs::path folder = out / "таблицы";
  ProcessResult run = Report({"--csv", folder.string(), "--all-games"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(out / "report.html"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"games.csv", "matrix.csv", "no_wins.csv", "plays.csv",
                                             "pupils.csv"}));

  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(ReadFileBytes(folder / "games.csv"),
            bom +
                "№;Игра;Идентификатор;В библиотеке;Победителей;Побед;Рекорд, с;Рекордсмен;"
                "Среднее время, с;Оценка 6;Оценка 5;Оценка 4;Оценка 3;Оценка 2;Другие оценки\r\n"
                "1;Геометрия;" +
                kGeometry +
                ";да;3;4;3,50;Мила;3,83;1;1;0;0;1;0\r\n"
                "2;Алгебра;" +
                kAlgebra +
                ";да;2;2;65,43;КИРА;67,72;0;0;1;1;0;0\r\n"
                "3;Физика;" +
                kPhysics +
                ";да;0;0;;;;0;0;0;0;0;0\r\n"
                "4;" +
                kRemoved + ";" + kRemoved + ";нет;1;1;10,00;Мила;10,00;1;0;0;0;0;0\r\n");
  EXPECT_EQ(ReadFileBytes(folder / "pupils.csv"),
            bom +
                "Псевдоним;В списке игроков;Выиграно игр;Побед;Средняя оценка\r\n"
                "'=1+2;да;0;0;\r\n"
                "Anna;да;0;0;\r\n"
                "Гость;нет;1;1;3,0\r\n"
                "Кира;да;2;3;3,0\r\n"
                "Лада;да;1;1;6,0\r\n"
                "Мила;да;2;2;5,5\r\n"
                "Юра;да;0;0;\r\n");
  const std::string plays = ReadFileBytes(folder / "plays.csv");
  EXPECT_EQ(plays.substr(0, plays.find("\r\n") + 2),
            bom +
                "Псевдоним;Игра;Оценка;Побед;Лучшее время, с;Среднее время, с;Рекорд игры, с;"
                "Отставание от рекорда, с\r\n");
  EXPECT_NE(plays.find("\r\nКира;Геометрия;2;2;4,00;4,50;3,50;0,50\r\n"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(folder / "no_wins.csv"), bom + "Псевдоним\r\n'=1+2\r\nAnna\r\nЮра\r\n");
  const std::string matrix = ReadFileBytes(folder / "matrix.csv");
  EXPECT_EQ(matrix.substr(0, matrix.find("\r\n") + 2),
            bom + "Псевдоним;Геометрия;Алгебра;Физика;" + kRemoved + "\r\n");
  EXPECT_NE(matrix.find("\r\nМила;5;;;6\r\n"), std::string::npos);

  run = Report({"--csv", folder.string(), "--separator", ",", "-o", page, "--all-games"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(page));  // both forms when both are asked for
  const std::string games = ReadFileBytes(folder / "games.csv");
  EXPECT_NE(games.find("\r\n1,Геометрия," + std::string(kGeometry) +
                       ",да,3,4,\"3,50\",Мила,\"3,83\",1,1,0,0,1,0\r\n"),
            std::string::npos)
      << games;
}

struct BadFolder {
  const char* what;
  void (*damage)(const fs::path& folder);
  const char* message;  // what the error output names
};

// A file that is missing or damaged stops the report with a message that names it: exit 1,
// nothing written, and the class's files as they were.
TEST(ReportErrors, MissingOrDamagedFilesWriteNothing) {
  const BadFolder cases[] = {
      {"no folder", [](const fs::path& f) { fs::remove_all(f); }, "vusers.ctr not found"},
      {"no players file", [](const fs::path& f) { fs::remove(f / "vusers.ctr"); },
       "vusers.ctr not found"},
      {"no results file", [](const fs::path& f) { fs::remove(f / "vgames.ctr"); },
       "vgames.ctr not found"},
      {"players file of garbage",
       [](const fs::path& f) { testing::WriteFileBytes(f / "vusers.ctr", std::string(100, 'x')); },
       "vusers.ctr cannot be read: error 11: Файл данных нельзя прочитать"},
      {"results file holding a players list",
       [](const fs::path& f) {
         testing::WriteFileBytes(f / "vgames.ctr", testing::ReadFileBytes(f / "vusers.ctr"));
       },
       "vgames.ctr cannot be read: error 11"},
      {"results file cut inside a record",
       [](const fs::path& f) {
         fs::resize_file(f / "vgames.ctr", fs::file_size(f / "vgames.ctr") - 5);
       },
       "vgames.ctr cannot be read: error 11"},
      {"players file is a folder",
       [](const fs::path& f) {
         fs::remove(f / "vusers.ctr");
         fs::create_directory(f / "vusers.ctr");
       },
       "vusers.ctr cannot be read: error 8: Невозможно открыть файл данных"},
  };
  for (const BadFolder& bad : cases) {
    SCOPED_TRACE(bad.what);
    ClassFolder room;
    room.AddPupils({"Кира"});
    room.Win("Кира", kGeometry, 500, 3);
    bad.damage(room.Dir().Path());
    const auto before = fs::exists(room.Dir().Path()) ? FolderState(room.Dir().Path())
                                                      : std::map<std::string, std::string>{};
    TempDir out;
    const ProcessResult run = Tool({"report", room.Folder(), "-o", (out / "r.html").string(),
                                    "--csv", (out / "csv").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(out.Path()));
    if (fs::exists(room.Dir().Path())) {
      EXPECT_EQ(FolderState(room.Dir().Path()), before);
    }
  }
}

// Wrong words give the usage and exit 2; an output that cannot be written gives exit 1.
TEST_F(ReportToolTest, UsageAndUnwritableOutput) {
  const std::vector<std::vector<std::string>> badUsage = {
      {"report"},
      {"report", room.Folder(), "-o"},
      {"report", room.Folder(), "--csv"},
      {"report", room.Folder(), "--separator", ","},
      {"report", room.Folder(), "--csv", out.Folder(), "--separator", "|"},
      {"report", room.Folder(), room.Folder()},
      {"report", room.Folder(), "--html", page},
  };
  for (const auto& args : badUsage) {
    const ProcessResult run = Tool(args);
    EXPECT_EQ(run.exitCode, 2) << args.back();
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
  EXPECT_TRUE(fs::is_empty(out.Path()));

  ProcessResult run = Report({"-o", (out / "no" / "r.html").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
  testing::WriteFileBytes(out / "taken", "a file");
  run = Report({"--csv", (out / "taken").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadFileBytes(out / "taken"), "a file");
}

}  // namespace
}  // namespace zunta
