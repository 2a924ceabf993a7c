#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::ProcessResult;

class StoreToolTest : public ::testing::Test {
 protected:
  ProcessResult Tool(std::vector<std::string> args) {
    args.insert(args.begin(), ZUNTA_TOOL_PATH);
    return testing::RunProcess(args);
  }

  testing::TempDir dir;
  std::string players = (dir / "vusers.ctr").string();
  std::string results = (dir / "vgames.ctr").string();
};

// A teacher's view of the players file: created when missing, changed with exit codes that say
// whether anything changed.
TEST_F(StoreToolTest, PlayersListAddRemove) {
  ProcessResult run = Tool({"players", "list", players});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "current: \nЗунта\n");
  EXPECT_EQ(testing::ReadFileBytes(players),
            testing::Header() + testing::TextArray({testing::kZunta}));

  const struct {
    const char* verb;
    const char* nick;
    int exitCode;
  } steps[] = {
      {"add", "Мила", 0}, {"add", "Кира", 0},    {"add", "кира", 1},    {"add", "ЗУНТА", 1},
      {"add", "Алла", 0}, {"remove", "МИЛА", 0}, {"remove", "Мила", 1}, {"remove", "Зунта", 1},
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
            "\xEF\xBB\xBFПсевдоним;Игра;Лучшее время;Среднее время;Оценка;Побед\r\n"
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
  testing::WriteFileBytes(players, std::string(100, 'x'));
  ProcessResult run = Tool({"players", "list", players});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("error 2: Неправильный формат файла данных"), std::string::npos)
      << run.err;

  testing::WriteFileBytes(results, testing::Header() + testing::TextArray({testing::kZunta}));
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
      {"results", "add", results, "Кира", "{G}", "12x", "3"},
      {"results", "add", results, "Кира", "{G}", "-5", "3"},
      {"results", "add", results, "Кира", "{G}", "500"},
      {"results", "list", results, "--tsv"},
      {"results", "list", results, "--separator", ","},
      {"results", "list", results, "--csv", "--separator", "|"},
      {"results", "list", results, "--csv-plain", "--separator", ","},
  };
  for (const auto& args : badUsage) EXPECT_EQ(Tool(args).exitCode, 2) << args.size();
}

}  // namespace
}  // namespace zunta
