#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "locking_child.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::ProcessResult;

class StoreToolTest : public ::testing::Test {
 protected:
  ProcessResult Tool(std::vector<std::string> args) {
    args.insert(args.begin(), ZUNTA_TOOL_PATH);
    return testing::RunProcess(args, {}, testing::kEnglishLocale);
  }

  testing::TempDir dir;
  std::string players = (dir / "vusers.ctr").string();
  std::string results = (dir / "vgames.ctr").string();
};

// A teacher's view of the players file: made by the first add, changed with exit codes that say
// whether anything changed.
TEST_F(StoreToolTest, PlayersListAddRemove) {
  ProcessResult run = Tool({"players", "add", players, "Мила"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::ReadFileBytes(players),
            testing::Header() + testing::TextArray({testing::kZunta, testing::kMila}));
  run = Tool({"players", "list", players});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "current: \nЗунта\nМила\n");

  const struct {
    const char* verb;
    const char* nick;
    int exitCode;
  } steps[] = {
      {"add", "Кира", 0},    {"add", "кира", 1},    {"add", "ЗУНТА", 1},    {"add", "Алла", 0},
      {"remove", "МИЛА", 0}, {"remove", "Мила", 1}, {"remove", "Зунта", 1},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(Tool({"players", step.verb, players, step.nick}).exitCode, step.exitCode)
        << step.verb << " " << step.nick;
  }
  testing::WriteFileBytes(
      players, testing::ReadFileBytes(players).replace(30, 8, testing::TextValue(testing::kKira)));
  run = Tool({"players", "list", players});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "current: Кира\nЗунта\nКира\nАлла\n");
}

// A file that another computer holds is waited for as --wait says, and the wait is said on the
// error stream after a second; then the command gives up with exit code 1, naming the held file,
// and writes nothing. A --wait that is no number of seconds is a usage error.
TEST_F(StoreToolTest, AHeldFileIsWaitedForAsLongAsWaitSaysThenNothingIsWritten) {
  ASSERT_EQ(Tool({"results", "add", results, "Кира", "{G}", "500", "3"}).exitCode, 0);
  ASSERT_EQ(Tool({"players", "add", players, "Кира"}).exitCode, 0);
  const std::string resultsBefore = testing::ReadFileBytes(results);
  const std::string playersBefore = testing::ReadFileBytes(players);
  const struct {
    std::string file;
    short lock;
    std::vector<std::string> command;
  } cases[] = {
      {results, F_RDLCK, {"--wait", "1,5", "results", "add", results, "Мила", "{G}", "400", "3"}},
      {results, F_WRLCK, {"--wait", "1.5", "results", "list", results}},
      {players, F_RDLCK, {"--wait", "1.5", "players", "add", players, "Мила"}},
      {results,
       F_WRLCK,
       {"--wait", "1.5", "report", dir.Folder(), "-o", (dir / "r.html").string()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[2] + " " + c.command[3]);
    testing::LockingChild child(c.file, c.lock);
    ASSERT_TRUE(child.Locked());
    const ProcessResult run = Tool(c.command);
    EXPECT_EQ(run.exitCode, 1);
    // The line names the file as the command spells its path (a report joins it to its folder).
    const std::string name = std::filesystem::path(c.file).filename().string();
    EXPECT_NE(run.err.find(name + " is held by another computer; waiting for it, at most 1.5 s"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.rfind("zunta-tool: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("error 8"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(testing::ReadFileBytes(results), resultsBefore);
  EXPECT_EQ(testing::ReadFileBytes(players), playersBefore);
  EXPECT_FALSE(std::filesystem::exists(dir / "r.html"));
  for (const char* bad : {"x", "-1", "3601", ""}) {
    const ProcessResult run = Tool({"--wait", bad, "results", "list", results});
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.err.find("--wait takes seconds from 0 to 3600"), std::string::npos) << run.err;
  }
}

// A mistyped path must not go unnoticed: the commands that only read, or remove, name the path
// and make no file; only the adds make a missing file.
TEST_F(StoreToolTest, ReadOnlyCommandsOnAMissingPathMakeNothing) {
  const std::string missing = (dir / "vuzers.ctr").string();
  const std::vector<std::vector<std::string>> commands = {
      {"players", "list", missing},
      {"players", "remove", missing, "Кира"},
      {"results", "list", missing},
      {"results", "list", missing, "--csv"},
  };
  for (const auto& args : commands) {
    const ProcessResult run = Tool(args);
    EXPECT_EQ(run.exitCode, 1) << args[0] << " " << args[1];
    EXPECT_EQ(run.err, "zunta-tool: " + missing + ": no such file\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(missing)) << args[0] << " " << args[1];
  }
  EXPECT_EQ(Tool({"players", "add", missing, "Кира"}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(missing));
  EXPECT_EQ(Tool({"results", "add", results, "Кира", "{G}", "500", "3"}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(results));
}

// Results as a table with times as the program shows them; as CSV for a spreadsheet on a Russian
// desktop (byte order mark, Russian heads, ';' or another separator, seconds with a decimal
// comma); and as the plain CSV for scripts with a header, exact hundredths, quoted fields and
// CRLF line ends.
TEST_F(StoreToolTest, ResultsAddAndList) {
  ProcessResult run = Tool({"results", "add", results, "Кира", "{G1}", "6543", "3"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");  // a first win is never a best
  run = Tool({"results", "add", results, "КИРА", "{g1}", "6000", "5"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "best\n");
  EXPECT_EQ(Tool({"results", "add", results, "Ми,\"ла\"", "{G2}", "7", "6"}).exitCode, 0);

  run = Tool({"results", "list", results});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "pseudonym  game  best     average  grade  wins\n"
            "Кира       {G1}  1:00,00  1:02,72  5      2\n"
            "Ми,\"ла\"    {G2}  0,07     0,07     6      1\n");

  run = Tool({"results", "list", results, "--csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "\xEF\xBB\xBFПсевдоним;Игра;Лучшее время, с;Среднее время, с;Оценка;Побед\r\n"
            "Кира;{G1};60,00;62,72;5;2\r\n"
            "\"Ми,\"\"ла\"\"\";{G2};0,07;0,07;6;1\r\n");
  run = Tool({"results", "list", results, "--csv", "--separator", ","});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("\r\nКира,{G1},\"60,00\",\"62,72\",5,2\r\n"), std::string::npos)
      << run.out;

  run = Tool({"results", "list", results, "--csv-plain"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "pseudonym,game,best,average,grade,wins\r\n"
            "Кира,{G1},6000,6272,5,2\r\n"
            "\"Ми,\"\"ла\"\"\",{G2},7,7,6,1\r\n");
}

// Store errors print their number and Russian text and exit 1; bad usage exits 2.
TEST_F(StoreToolTest, ErrorsAndUsage) {
  // The right kind of file, damaged: entry 0 is not the built-in pseudonym.
  testing::WriteFileBytes(players,
                          testing::Header() + testing::TextArray({"\xE7\xF3\xED\xF2\xE0"}));
  ProcessResult run = Tool({"players", "list", players});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("error 2: Неправильный формат файла данных"), std::string::npos)
      << run.err;

  // A results list that claims a record it does not hold.
  testing::WriteFileBytes(
      results, testing::Header() + testing::ArrayHeader(0x200C, 2) + testing::EmptyValue());
  run = Tool({"results", "list", results});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("error 11: Файл данных нельзя прочитать"), std::string::npos) << run.err;

  run = Tool({"players", "add", (dir / "no" / "vusers.ctr").string(), "Кира"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("error 8: Невозможно открыть файл данных"), std::string::npos) << run.err;

  const std::vector<std::vector<std::string>> badUsage = {
      {"players"},
      {"players", "list"},
      {"players", "add", players},
      {"players", "rename", players, "a"},
      {"results"},
      {"results", "add", results, "Кира", "{G}", "500"},
      {"results", "list", results, "--tsv"},
      {"results", "list", results, "--data"},
      {"results", "drop", results},
      {"results", "list", results, "--csv", "--csv-plain"},
      {"results", "list", results, "--separator", ","},
      {"results", "list", results, "--csv", "--separator", "|"},
      {"results", "list", results, "--csv-plain", "--separator", ","},
  };
  for (const auto& args : badUsage) {
    EXPECT_EQ(Tool(args).exitCode, 2) << args.size() << " " << args.back();
  }
}

// A players file given for the results file, and the other way round, is named as what it is,
// whatever the command; a file of neither kind says so too. None of them is changed.
TEST_F(StoreToolTest, AFileOfTheOtherKindSaysSo) {
  ASSERT_EQ(Tool({"players", "add", players, "Кира"}).exitCode, 0);
  ASSERT_EQ(Tool({"results", "add", results, "Кира", "{G}", "500", "3"}).exitCode, 0);
  const std::string other = (dir / "notes.txt").string();
  testing::WriteFileBytes(other, std::string(100, 'x'));
  const std::string playersBytes = testing::ReadFileBytes(players);
  const std::string resultsBytes = testing::ReadFileBytes(results);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"results", "list", players}, players + " is a players file, not a results file"},
      {{"results", "add", players, "Кира", "{G}", "400", "3"},
       players + " is a players file, not a results file"},
      {{"players", "list", results}, results + " is a results file, not a players file"},
      {{"players", "add", results, "Мила"}, results + " is a results file, not a players file"},
      {{"players", "remove", results, "Кира"}, results + " is a results file, not a players file"},
      {{"players", "list", other}, other + " is not a players file: it does not begin as one"},
      {{"results", "list", other}, other + " is not a results file: it does not begin as one"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = Tool(c.args);
    EXPECT_EQ(run.exitCode, 1) << c.message;
    EXPECT_EQ(run.err, "zunta-tool: " + c.message + "\n");
  }
  EXPECT_EQ(testing::ReadFileBytes(players), playersBytes);
  EXPECT_EQ(testing::ReadFileBytes(results), resultsBytes);
  EXPECT_EQ(testing::ReadFileBytes(other), std::string(100, 'x'));
}

// A pseudonym or identifier that would not come back as typed is refused before any file is
// touched, naming the argument and the character; what the stores keep as typed is taken.
TEST_F(StoreToolTest, AddsRefuseTextsTheFilesCannotHold) {
  const struct {
    std::string text;
    std::string problem;
  } refused[] = {
      {"", " is empty"},
      {"Ки\nра", " holds the control character U+000A (a line break) at character 3"},
      {"Кира\t", " holds the control character U+0009 (a tab) at character 5"},
      {"\x7F", " holds the control character U+007F at character 1"},
      {"Ки\xFFра", " is not UTF-8 text: byte 0xFF at character 3"},
      {"\xD0", " is not UTF-8 text: byte 0xD0 at character 1"},
      {"Renée", " holds U+00E9 «é» at character 4, which the store files cannot hold"},
      {"日本", " holds U+65E5 «日» at character 1"},
      {"a\u200Db", " holds U+200D «\u200D» at character 2"},  // would vanish
      {"\u0098", " holds the control character U+0098 at character 1"},
      {"😀", " holds U+1F600 «😀» at character 1"},
  };
  for (const auto& c : refused) {
    for (const auto& [name, args] :
         {std::pair{std::string("NICK"),
                    std::vector<std::string>{"players", "add", players, c.text}},
          std::pair{std::string("NICK"),
                    std::vector<std::string>{"results", "add", results, c.text, "{G}", "1", "2"}},
          std::pair{std::string("GAME-ID"), std::vector<std::string>{"results", "add", results,
                                                                     "Кира", c.text, "1", "2"}}}) {
      const ProcessResult run = Tool(args);
      EXPECT_EQ(run.exitCode, 2) << c.problem;
#if defined(_WIN32)
      // A Windows command line is UTF-16: bytes that are no UTF-8 arrive as U+FFFD, which is
      // refused as a character the files cannot hold.
      if (c.problem.find("not UTF-8") != std::string::npos) {
        EXPECT_NE(run.err.find(" holds U+FFFD"), std::string::npos) << run.err;
        continue;
      }
#endif
      EXPECT_EQ(run.err.rfind("zunta-tool: " + name + c.problem, 0), 0u) << run.err;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(players));
  EXPECT_FALSE(std::filesystem::exists(results));

  for (const char* nick : {"Анна-Мария", "O'Brien", "Ёжик №1", "Ё ё", "«Кот»", "Ђ€"}) {
    EXPECT_EQ(Tool({"players", "add", players, nick}).exitCode, 0) << nick;
  }
  EXPECT_EQ(Tool({"players", "list", players}).out,
            "current: \nЗунта\nАнна-Мария\nO'Brien\nЁжик №1\nЁ ё\n«Кот»\nЂ€\n");
}

// The results commands as a teacher types them: every wrong number says which argument is wrong
// and why, and nothing is stored; the boundaries themselves are taken.
TEST_F(StoreToolTest, ResultsNumbersSayWhatIsWrong) {
  const struct {
    const char* hundredths;
    const char* grade;
    std::string problem;
  } refused[] = {
      {"A", "3", "HUNDREDTHS \"A\" is not a number: the play's time in whole hundredths"},
      {"15.3", "3", "HUNDREDTHS \"15.3\" is not a whole number"},
      {"15,3", "3", "HUNDREDTHS \"15,3\" is not a whole number"},
      {"", "3", "HUNDREDTHS \"\" is not a number"},
      {"1:05,43", "3", "HUNDREDTHS \"1:05,43\" is not a number"},
      {"-1", "3", "HUNDREDTHS -1 is negative: "},
      {"2147483648", "3", "HUNDREDTHS 2147483648 is outside 0 to 2147483647: "},
      {"99999999999999999999", "3", "HUNDREDTHS 99999999999999999999 is outside 0 to 2147483647"},
      {"500", "отлично", "GRADE \"отлично\" is not a number: a grade is 2, 3, 4, 5 or 6"},
      {"500", "5.5", "GRADE \"5.5\" is not a whole number"},
      {"500", "7", "GRADE 7 is outside 2 to 6: "},
      {"500", "1", "GRADE 1 is outside 2 to 6: "},
      {"500", "-3", "GRADE -3 is outside 2 to 6: "},
      {"500", "99999999999999999999", "GRADE 99999999999999999999 is outside 2 to 6"},
  };
  for (const auto& c : refused) {
    const ProcessResult run =
        Tool({"results", "add", results, "Кира", "{G}", c.hundredths, c.grade});
    EXPECT_EQ(run.exitCode, 2) << c.problem;
    EXPECT_EQ(run.err.rfind("zunta-tool: " + c.problem, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("results --help"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(results));

  for (const auto& [hundredths, grade] :
       {std::pair{"0", "2"}, std::pair{"+7", "6"}, std::pair{"2147483647", "4"}}) {
    EXPECT_EQ(Tool({"results", "add", results, "Мила", hundredths, hundredths, grade}).exitCode, 0)
        << hundredths;
  }
  EXPECT_EQ(Tool({"results", "list", results, "--csv-plain"}).out,
            "pseudonym,game,best,average,grade,wins\r\n"
            "Мила,0,0,0,2,1\r\n"
            "Мила,+7,7,7,6,1\r\n"
            "Мила,2147483647,2147483647,2147483647,4,1\r\n");
}

// Plain CSV keeps the stored hundredths exactly, without padding: a best time another program
// stored with a fraction, and an average that is a double.
TEST_F(StoreToolTest, CsvWritesExactHundredths) {
  const std::string fractionalBest = testing::U16(6) + testing::I64(125000);  // 12.5
  testing::WriteFileBytes(
      results,
      testing::Header() +
          testing::ValueArray(
              {testing::EmptyValue(),
               testing::UpdatedRecord(testing::kKira, "G1", 450, 450.25, 5, 2),
               testing::ValueArray({testing::TextValue(testing::kMila), testing::TextValue("G2"),
                                    fractionalBest, testing::DoubleValue(-0.75),
                                    testing::LongValue(6), testing::IntegerValue(1)})}));
  const ProcessResult run = Tool({"results", "list", results, "--csv-plain"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "pseudonym,game,best,average,grade,wins\r\n"
            "Кира,G1,450,450.25,5,2\r\n"
            "Мила,G2,12.5,-0.75,6,1\r\n");
}

// With the program's data folder the list names each game as the game list shows it, found
// without regard to the identifier's letter case; a game the library lacks gets no subtitle.
TEST_F(StoreToolTest, ResultsListShowsSubtitlesFromTheDataFolder) {
  const std::string data = (dir / "Data").string();
  const struct {
    const char* folder;
    const char* id;
    const char* subtitle;
  } games[] = {
      {"001-geometry", "5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E", "Геометрия"},
      {"002-history", "0123456789ABCDEF0123456789ABCDEF", "История, даты"},
  };
  for (const auto& game : games) {
    const std::string source = (dir / (std::string(game.folder) + ".txt")).string();
    testing::WriteFileBytes(
        source, std::string("ID = ") + game.id + "\nSubtitle = " + game.subtitle + "\n\nчасть\n");
    const ProcessResult pack =
        Tool({"game", "pack", source, data + "/" + game.folder + "/index.vlk"});
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
  }
  for (const char* id :
       {"5f3a9c0d1e2b4a6f8c7d9e0a1b2c3d4e", "{GONE}", "0123456789ABCDEF0123456789ABCDEF"}) {
    ASSERT_EQ(Tool({"results", "add", results, "Кира", id, "6543", "5"}).exitCode, 0);
  }
  ProcessResult run = Tool({"results", "list", results, "--data", data});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "pseudonym  game                              subtitle       best     average  grade  "
            "wins\n"
            "Кира       5f3a9c0d1e2b4a6f8c7d9e0a1b2c3d4e  Геометрия      1:05,43  1:05,43  5      "
            "1\n"
            "Кира       {GONE}                                           1:05,43  1:05,43  5      "
            "1\n"
            "Кира       0123456789ABCDEF0123456789ABCDEF  История, даты  1:05,43  1:05,43  5      "
            "1\n");
  run = Tool({"results", "list", results, "--data", data, "--csv-plain"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "pseudonym,game,subtitle,best,average,grade,wins\r\n"
            "Кира,5f3a9c0d1e2b4a6f8c7d9e0a1b2c3d4e,Геометрия,6543,6543,5,1\r\n"
            "Кира,{GONE},,6543,6543,5,1\r\n"
            "Кира,0123456789ABCDEF0123456789ABCDEF,\"История, даты\",6543,6543,5,1\r\n");
  run = Tool({"results", "list", results, "--csv", "--data", data});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "\xEF\xBB\xBFПсевдоним;Игра;Название игры;Лучшее время, с;Среднее время, с;Оценка;Побед\r\n"
      "Кира;5f3a9c0d1e2b4a6f8c7d9e0a1b2c3d4e;Геометрия;65,43;65,43;5;1\r\n"
      "Кира;{GONE};;65,43;65,43;5;1\r\n"
      "Кира;0123456789ABCDEF0123456789ABCDEF;История, даты;65,43;65,43;5;1\r\n");

  const std::string none = (dir / "Dta").string();
  run = Tool({"results", "list", results, "--data", none});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "zunta-tool: " + none + ": no such folder\n");
  std::filesystem::create_directory(dir / "Empty");
  run = Tool({"results", "list", results, "--data", (dir / "Empty").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no usable game"), std::string::npos) << run.err;
}

// Help is asked for, not a mistake: at every level it goes to the output and exits 0, and it says
// what the numbers mean.
TEST_F(StoreToolTest, HelpAtEveryLevelExitsZero) {
  const std::vector<std::vector<std::string>> asks = {
      {"--help"},
      {"-h"},
      {"help"},
      {"game", "--help"},
      {"game", "pack", "--help"},
      {"game", "check", "-h"},
      {"players", "--help"},
      {"players", "add", "--help"},
      {"players", "list", players, "--help"},
      {"results", "--help"},
      {"results", "add", results, "-h"},
      {"id", "--help"},
  };
  for (const auto& args : asks) {
    const ProcessResult run = Tool(args);
    EXPECT_EQ(run.exitCode, 0) << args[0] << " " << args.back();
    EXPECT_EQ(run.out.rfind("usage:\n", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_FALSE(std::filesystem::exists(players));
  EXPECT_FALSE(std::filesystem::exists(results));
  const std::string top = Tool({"--help"}).out;
  EXPECT_NE(top.find("game pack [--as-is] SOURCE.txt OUT.vlk"), std::string::npos) << top;
  const std::string help = Tool({"results", "--help"}).out;
  for (const char* part :
       {"HUNDREDTHS  the play's time in whole hundredths of a second", "(6543 is 1:05,43)",
        "GRADE       the play's grade, 2 to 6", "--data DIR"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
  }
}

}  // namespace
}  // namespace zunta
