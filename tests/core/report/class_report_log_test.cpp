#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/players/play_record.h"
#include "core/report/class_report.h"
#include "core/report/report_csv.h"
#include "core/report/report_html.h"
#include "html_tables.h"

namespace zunta {
namespace {

using Texts = std::vector<std::vector<std::string>>;

ResultRecord Record(const std::string& nick, const std::string& game, int64_t best, int32_t grade) {
  return {nick, game, Currency::FromWhole(best), Currency::FromWhole(best), grade, 1};
}

PlayRecord Play(const std::string& time, const std::string& nick, const std::string& game,
                int64_t hundredths, PlayEnding ending) {
  return {time, "M", nick, game, hundredths, 4, ending};
}

std::vector<GameEntry> Library() {
  return {{},
          {"Data/001", "G1", "Геометрия"},
          {"Data/002", "G2", "Алгебра"},
          {"Data/003", "G3", "Физика"}};
}

const ReportPupil& PupilOf(const ClassReport& report, const std::string& nick) {
  for (const ReportPupil& pupil : report.Pupils()) {
    if (pupil.Nick == nick) return pupil;
  }
  ADD_FAILURE() << nick;
  return report.Pupils().front();
}

// What the log says of each pupil: plays, wins and losses (stopped plays are neither), the first
// and the last date whatever order the machines wrote them in, in any letter case of the name.
TEST(ClassReportLog, HistoryOfEachPupil) {
  ClassReport report({"Зунта", "Кира", "Мила"}, Library());
  report.AddRecord(Record("Кира", "G1", 500, 5));
  report.AddPlay(Play("2025-01-08T10:00:00+03:00", "Кира", "G1", 700, PlayEnding::Lost));
  report.AddPlay(Play("2025-01-06T09:00:00+03:00", "кира", "G1", 600, PlayEnding::Won));
  report.AddPlay(Play("2025-01-15T09:00:00+03:00", "КИРА", "G2", 900, PlayEnding::TimeLimit));
  report.AddPlay(Play("2025-01-07T09:00:00+03:00", "Кира", "G1", 550, PlayEnding::WonOnLastTry));
  report.AddPlay(Play("2025-01-07T09:30:00+03:00", "Кира", "G1", 100, PlayEnding::Stopped));
  // A pupil of the log alone, and a game the library lacks.
  report.AddPlay(Play("2025-01-09T09:00:00+03:00", "Гость", "GX", 800, PlayEnding::Lost));
  report.Finish();

  const ReportHistory& kira = PupilOf(report, "Кира").History;
  EXPECT_EQ(kira.Plays, 5);
  EXPECT_EQ(kira.Wins, 2);
  EXPECT_EQ(kira.Losses, 2);
  EXPECT_EQ(play_log_format::DateText(kira.FirstDay), "06.01.2025");
  EXPECT_EQ(play_log_format::DateText(kira.LastDay), "15.01.2025");
  ASSERT_EQ(kira.LastWins.size(), 2u);
  EXPECT_EQ(kira.LastWins[0].Hundredths, 600);
  EXPECT_EQ(kira.LastWins[1].Hundredths, 550);

  const ReportPupil& guest = PupilOf(report, "Гость");
  EXPECT_FALSE(guest.InPlayersFile);
  EXPECT_EQ(guest.History.Plays, 1);
  EXPECT_EQ(PupilOf(report, "Мила").History.Plays, 0);
  EXPECT_EQ(report.LogPlays(), 6);

  ASSERT_EQ(report.Games().size(), 4u);
  EXPECT_EQ(report.Games()[0].Plays, 4);
  EXPECT_EQ(report.Games()[1].Plays, 1);
  EXPECT_EQ(report.Games()[3].Name, "GX");
  EXPECT_FALSE(report.Games()[3].InLibrary);

  // Weeks begin on Mondays: the 6th and the 13th of January 2025.
  std::map<std::string, int64_t> weeks;
  for (const auto& [monday, plays] : report.PlaysPerWeek()) {
    weeks[play_log_format::DateText(monday)] = plays;
  }
  EXPECT_EQ(weeks, (std::map<std::string, int64_t>{{"06.01.2025", 5}, {"13.01.2025", 1}}));
}

// Only the last wins are kept for the progress chart, in the log's order.
TEST(ClassReportLog, ProgressKeepsTheLastWins) {
  ClassReport report({"Зунта", "Кира"}, Library());
  const size_t plays = ClassReport::kProgressWins + 5;
  for (size_t i = 0; i < plays; ++i) {
    report.AddPlay(
        Play("2025-02-01T10:00:00+03:00", "Кира", "G1", static_cast<int64_t>(i), PlayEnding::Won));
  }
  report.Finish();
  const ReportHistory& history = PupilOf(report, "Кира").History;
  EXPECT_EQ(history.Wins, static_cast<int64_t>(plays));
  ASSERT_EQ(history.LastWins.size(), ClassReport::kProgressWins);
  EXPECT_EQ(history.LastWins.front().Hundredths, 5);
  EXPECT_EQ(history.LastWins.back().Hundredths, static_cast<int32_t>(plays - 1));
}

// Games nobody played, by the results or by the log, are left out; every other figure still
// points at its own game.
TEST(ClassReportLog, UnplayedGamesAreLeftOut) {
  ClassReport report({"Зунта", "Кира"}, Library());
  report.AddRecord(Record("Кира", "G3", 500, 6));
  report.AddPlay(Play("2025-01-06T09:00:00+03:00", "Кира", "G2", 900, PlayEnding::Lost));
  report.AddPlay(Play("2025-01-06T10:00:00+03:00", "Кира", "G3", 500, PlayEnding::Won));
  report.Finish();
  report.LeaveOutUnplayedGames();
  EXPECT_EQ(report.LibraryGames(), 3u);
  EXPECT_EQ(report.LeftOutGames(), 1u);
  ASSERT_EQ(report.Games().size(), 2u);
  EXPECT_EQ(report.Games()[0].Name, "Алгебра");
  EXPECT_EQ(report.Games()[1].Name, "Физика");
  const ReportPupil& kira = PupilOf(report, "Кира");
  ASSERT_EQ(kira.Plays.size(), 1u);
  EXPECT_EQ(report.Games()[kira.Plays[0].Game].Name, "Физика");
  ASSERT_EQ(kira.History.LastWins.size(), 1u);
  EXPECT_EQ(report.Games()[kira.History.LastWins[0].Game].Name, "Физика");

  const std::string html = ReportHtml(report, {"", "", {}}, {.PupilPages = true});
  const Texts summary = testing::TableTexts(html, "summary");
  EXPECT_EQ(summary[3],
            (std::vector<std::string>{"Из них не показаны: в них никто не играл", "1"}));
  // The pupil's page: the figures of the log, the games won and the progress against the record.
  const Texts facts = testing::TableTexts(testing::ElementById(html, "pupil-1"), "pupil-1");
  EXPECT_EQ(facts, (Texts{{"Игра", "Лучшее время", "Среднее время", "Оценка", "Побед"},
                          {"Физика", "5,00", "5,00", "6", "1"}}));
  EXPECT_NE(html.find("<section class=\"pupil-page\">"), std::string::npos);
  EXPECT_NE(html.find("<title>06.01 Физика: 100%</title>"), std::string::npos);
  EXPECT_NE(html.find("id=\"weeks\""), std::string::npos);
}

// Without a log nothing of it shows: no columns, no chart, no weeks file, a note instead.
TEST(ClassReportLog, NoLogNoLogFigures) {
  const ClassReport report({"Зунта", "Кира"}, {Record("Кира", "G1", 500, 5)}, Library());
  EXPECT_FALSE(report.HasLog());
  const std::string html = ReportHtml(report, {"", "", {}}, {.PupilPages = true});
  EXPECT_EQ(html.find("id=\"weeks\""), std::string::npos);
  EXPECT_NE(html.find("Журнала игр (vplays.csv) нет"), std::string::npos);
  EXPECT_EQ(testing::TableTexts(html, "pupils")[0],
            (std::vector<std::string>{"Псевдоним", "Выиграно игр", "Побед", "Средняя оценка"}));
  for (const std::string& name : ReportCsvNames(report)) EXPECT_NE(name, "weeks.csv");
}

}  // namespace
}  // namespace zunta
