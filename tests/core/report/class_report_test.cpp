#include "core/report/class_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/report/report_csv.h"
#include "core/report/report_html.h"

namespace zunta {
namespace {

ResultRecord Record(const std::string& nick, const std::string& game, int64_t best, int64_t average,
                    int32_t grade, int32_t wins) {
  return {nick, game, Currency::FromWhole(best), Currency::FromWhole(average), grade, wins};
}

std::vector<GameEntry> Library(const std::vector<GameEntry>& games) {
  std::vector<GameEntry> library = {{}};
  library.insert(library.end(), games.begin(), games.end());
  return library;
}

std::vector<std::string> Nicks(const ClassReport& report) {
  std::vector<std::string> nicks;
  for (const ReportPupil& pupil : report.Pupils()) nicks.push_back(pupil.Nick);
  return nicks;
}

// A pair with two records (an old program's lost update can leave one) counts with its first
// record, as GetStat reads it, while the game's record looks at both, as BestAbs does; library
// games that share an identifier are one game under both names.
TEST(ClassReport, DuplicatePairsAndSharedIdentifiers) {
  const ClassReport report(
      {"Зунта", "Кира"},
      {Record("Кира", "X1", 500, 520, 4, 2), Record("кира", "x1", 300, 300, 6, 9)},
      Library({{"Data/001", "X1", "Первая"}, {"Data/002", "x1", "Вторая"}}));
  ASSERT_EQ(report.Games().size(), 1u);
  const ReportGame& game = report.Games()[0];
  EXPECT_EQ(game.Name, "Первая / Вторая");
  EXPECT_TRUE(game.InLibrary);
  EXPECT_EQ(game.Winners, 1);
  EXPECT_EQ(game.Wins, 2);
  EXPECT_EQ(game.Record, 300);
  EXPECT_EQ(game.Holder, "кира");
  EXPECT_EQ(game.AverageTime, 520);
  EXPECT_EQ(game.Grades, (std::array<int32_t, 5>{0, 0, 1, 0, 0}));
  ASSERT_EQ(report.Pupils().size(), 1u);
  const ReportPupil& pupil = report.Pupils()[0];
  ASSERT_EQ(pupil.Plays.size(), 1u);
  EXPECT_EQ(pupil.Plays[0].Best, 500);
  EXPECT_EQ(pupil.Plays[0].Wins, 2);
  EXPECT_EQ(report.RecordCount(), 2u);
}

// The built-in pseudonym is a pupil only once it has won; the players file's own spelling names
// a pupil, and a second spelling of the same name in the file is the same pupil.
TEST(ClassReport, WhoCountsAsAPupil) {
  const std::vector<std::string> players = {"Зунта", "Кира", "КИРА", "Мила"};
  const ClassReport quiet(players, {}, Library({}));
  EXPECT_EQ(Nicks(quiet), (std::vector<std::string>{"Кира", "Мила"}));
  ASSERT_EQ(quiet.WithoutWins().size(), 2u);

  const ClassReport played(players, {Record("зунта", "G", 900, 900, 3, 1)}, Library({}));
  EXPECT_EQ(Nicks(played), (std::vector<std::string>{"Зунта", "Кира", "Мила"}));
  EXPECT_TRUE(played.Pupils()[0].InPlayersFile);
  EXPECT_EQ(played.WithoutWins().size(), 2u);
  EXPECT_EQ(played.Games()[0].Name, "G");
  EXPECT_FALSE(played.Games()[0].InLibrary);
}

// Values no play makes still give defined figures: a grade outside 6 to 2 is counted apart, a
// time beyond 32 bits shows as the largest one, and a best time of 0 is passed over for the
// record as BestAbs passes it (0 there means that nobody has won yet).
TEST(ClassReport, StrangeValues) {
  const int64_t huge = int64_t{1} << 40;
  const ClassReport report({"Зунта", "Кира", "Мила", "Юра"},
                           {Record("Кира", "G", 0, 0, 9, 1), Record("Мила", "G", 700, huge, 6, 3),
                            Record("Юра", "G", huge, huge, 2, -1)},
                           Library({}));
  const ReportGame& game = report.Games()[0];
  EXPECT_EQ(game.OtherGrades, 1);
  EXPECT_EQ(game.Grades, (std::array<int32_t, 5>{1, 0, 0, 0, 1}));
  EXPECT_EQ(game.Record, 700);
  EXPECT_EQ(game.Holder, "Мила");
  EXPECT_EQ(game.Wins, 3);
  const int32_t largest = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(report.Pupils()[2].Plays[0].Best, largest);
  // The mean of 0 and twice the largest, summed in 64 bits: 4294967294 / 3, rounded.
  EXPECT_EQ(game.AverageTime, 1431655765);
}

// The matrix grows with pupils times games, not with the records: a class of n pupils who each
// won a game of their own is n records and n * n cells. Up to the limit it is written; beyond it
// the page says why it is missing, the CSV files go without it, and the rest is all there.
TEST(ClassReport, MatrixBeyondTheLimitIsLeftOut) {
  const auto diagonal = [](int n) {
    std::vector<ResultRecord> records;
    for (int i = 0; i < n; ++i) {
      records.push_back(Record("П" + std::to_string(i), "G" + std::to_string(i), 100, 100, 5, 1));
    }
    return records;
  };
  EXPECT_TRUE(ClassReport({"Зунта"}, diagonal(1000), Library({})).MatrixFits());

  const ClassReport report({"Зунта"}, diagonal(1001), Library({}));
  ASSERT_EQ(report.Pupils().size() * report.Games().size(), 1001u * 1001u);
  EXPECT_FALSE(report.MatrixFits());
  const std::string html = ReportHtml(report, {});
  EXPECT_NE(html.find("id=\"matrix-too-large\""), std::string::npos);
  EXPECT_EQ(html.find("id=\"matrix-1\""), std::string::npos);
  EXPECT_NE(html.find("id=\"plays\""), std::string::npos);
  const std::vector<CsvFile> files = ReportCsvFiles(report, ';');
  ASSERT_EQ(files.size(), 4u);
  EXPECT_TRUE(std::none_of(files.begin(), files.end(),
                           [](const CsvFile& file) { return file.Name == "matrix.csv"; }));
}

}  // namespace
}  // namespace zunta
