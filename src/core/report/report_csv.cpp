/*
 * Turns a finished ClassReport into CSV tables. ReportCsvNames decides which tables a report has,
 * WriteReportCsv picks the table by its file name and streams it through a CsvText to the sink,
 * and ReportCsvFiles collects the same bytes in memory. The table functions write a head row and
 * then the data rows field by field, so a column that depends on the log must have the same
 * condition in both places, or the cells shift under the wrong heads. A new table needs its name
 * both in the list and in the dispatch.
 */
#include "core/report/report_csv.h"

#include <initializer_list>
#include <string_view>

#include "core/players/play_record.h"
#include "core/report/csv_text.h"
#include "core/report/report_texts.h"

namespace zunta {

namespace {

namespace texts = report_texts;

std::string InSeconds(std::string_view head) {
  return std::string(head) + std::string(texts::kSecondsUnit);
}

// Leaves the row open, so a caller can add further heads before it ends the row.
CsvText& Columns(CsvText& csv, std::initializer_list<std::string_view> columns) {
  for (const std::string_view column : columns) csv.Text(column);
  return csv;
}

void GamesCsv(const ClassReport& report, CsvText& csv) {
  Columns(csv, {texts::kNumber, texts::kGame, texts::kId, texts::kInLibrary, texts::kWinners,
                texts::kWins});
  csv.Text(InSeconds(texts::kRecord)).Text(texts::kHolder).Text(InSeconds(texts::kAverageTime));
  // Runs from 6 down to 2 because Grades holds the winners with a 6 at index 0 and those with a 2
  // at index 4.
  for (int grade = 6; grade >= 2; --grade) {
    csv.Text(std::string(texts::kGrade) + " " + std::to_string(grade));
  }
  csv.Text(texts::kOtherGrades);
  if (report.HasLog()) csv.Text(texts::kPlays);
  csv.EndRow();
  int64_t number = 0;
  for (const ReportGame& game : report.Games()) {
    csv.Number(++number).Text(game.Name).Text(game.Id);
    csv.Text(game.InLibrary ? texts::kYes : texts::kNo).Number(game.Winners).Number(game.Wins);
    // Without a winner the record and the average are 0, which would read as a time of zero
    // seconds. Three empty fields keep the grade counts in their columns.
    if (game.Winners > 0) {
      csv.Seconds(game.Record).Text(game.Holder).Seconds(game.AverageTime);
    } else {
      csv.Empty().Empty().Empty();
    }
    for (const int32_t count : game.Grades) csv.Number(count);
    csv.Number(game.OtherGrades);
    if (report.HasLog()) csv.Number(game.Plays);
    csv.EndRow();
  }
}

// Decides by Plays and not by the day: day 0 is a real date, 1970-01-01, and also what both dates
// hold while the pupil has no plays.
void Date(CsvText& csv, const ReportHistory& history, int64_t day) {
  if (history.Plays > 0) {
    csv.Text(play_log_format::DateText(day));
  } else {
    csv.Empty();
  }
}

void PupilsCsv(const ClassReport& report, CsvText& csv) {
  Columns(csv, {texts::kPupil, texts::kInPlayersFile, texts::kGamesWon, texts::kWins,
                texts::kAverageGrade});
  if (report.HasLog()) {
    Columns(csv,
            {texts::kPlays, texts::kLogWins, texts::kLosses, texts::kFirstPlay, texts::kLastPlay});
  }
  csv.EndRow();
  for (const ReportPupil& pupil : report.Pupils()) {
    csv.Text(pupil.Nick).Text(pupil.InPlayersFile ? texts::kYes : texts::kNo);
    csv.Number(pupil.GamesWon()).Number(pupil.Wins);
    // AverageGradeTenths gives 0 without a win, which would pass for a grade.
    if (pupil.GamesWon() > 0) {
      csv.Tenths(pupil.AverageGradeTenths());
    } else {
      csv.Empty();
    }
    if (report.HasLog()) {
      const ReportHistory& history = pupil.History;
      csv.Number(history.Plays).Number(history.Wins).Number(history.Losses);
      Date(csv, history, history.FirstDay);
      Date(csv, history, history.LastDay);
    }
    csv.EndRow();
  }
}

void PlaysCsv(const ClassReport& report, CsvText& csv) {
  Columns(csv, {texts::kPupil, texts::kGame, texts::kGrade, texts::kWins});
  for (const std::string_view head :
       {texts::kBest, texts::kAverageTime, texts::kGameRecord, texts::kBehind}) {
    csv.Text(InSeconds(head));
  }
  csv.EndRow();
  for (const ReportPupil& pupil : report.Pupils()) {
    for (const ReportPlay& play : pupil.Plays) {
      // Game indexes stay valid after LeaveOutUnplayedGames, which renumbers the plays along with
      // the games.
      const ReportGame& game = report.Games()[play.Game];
      csv.Text(pupil.Nick).Text(game.Name).Number(play.Grade).Number(play.Wins);
      csv.Seconds(play.Best).Seconds(play.Average).Seconds(game.Record);
      // Widened before subtracting, so that the difference cannot overflow 32 bits. A best time of
      // 6543 against a record of 6120 gives 423, written 4,23.
      csv.Seconds(int64_t{play.Best} - game.Record).EndRow();
    }
  }
}

void NoWinsCsv(const ClassReport& report, CsvText& csv) {
  Columns(csv, {texts::kPupil}).EndRow();
  for (const ReportPupil* pupil : report.WithoutWins()) csv.Text(pupil->Nick).EndRow();
}

void MatrixCsv(const ClassReport& report, CsvText& csv) {
  csv.Text(texts::kPupil);
  for (const ReportGame& game : report.Games()) csv.Text(game.Name);
  csv.EndRow();
  for (const ReportPupil& pupil : report.Pupils()) {
    csv.Text(pupil.Nick);
    // Plays are in the order of the games, so one pass fills the row.
    auto play = pupil.Plays.begin();
    for (size_t game = 0; game < report.Games().size(); ++game) {
      // Relies on Finish having sorted the plays and kept one per game. With wins in games 0 and 2
      // of three, the row is grade, empty, grade. A play out of order would hold the iterator back
      // and leave the rest of the row empty.
      if (play != pupil.Plays.end() && play->Game == game) {
        csv.Number(play->Grade);
        ++play;
      } else {
        csv.Empty();
      }
    }
    csv.EndRow();
  }
}

void WeeksCsv(const ClassReport& report, CsvText& csv) {
  Columns(csv, {texts::kWeek, texts::kPlays}).EndRow();
  // The map is ordered by the Monday's day number, so weeks come out by date; a week without plays
  // has no row.
  for (const auto& [monday, plays] : report.PlaysPerWeek()) {
    csv.Text(play_log_format::DateText(monday)).Number(plays).EndRow();
  }
}

}  // namespace

std::vector<std::string> ReportCsvNames(const ClassReport& report) {
  std::vector<std::string> names = {"games.csv", "pupils.csv", "plays.csv", "no_wins.csv"};
  // With 300 games the matrix fits up to 3333 pupils, the whole part of 1,000,000 / 300.
  if (report.MatrixFits()) names.push_back("matrix.csv");
  if (report.HasLog()) names.push_back("weeks.csv");
  return names;
}

void WriteReportCsv(const ClassReport& report, const std::string& name, char separator,
                    TextSink& sink) {
  CsvText csv(separator, &sink);
  if (name == "games.csv") {
    GamesCsv(report, csv);
  } else if (name == "pupils.csv") {
    PupilsCsv(report, csv);
  } else if (name == "plays.csv") {
    PlaysCsv(report, csv);
  } else if (name == "no_wins.csv") {
    NoWinsCsv(report, csv);
  } else if (name == "matrix.csv") {
    MatrixCsv(report, csv);
  } else if (name == "weeks.csv") {
    WeeksCsv(report, csv);
  }
  // CsvText passes rows on by itself only once about 64 KiB have gathered, so a small table is
  // still entirely in its buffer here and would be lost without this call.
  csv.Finish();
}

std::vector<CsvFile> ReportCsvFiles(const ClassReport& report, char separator) {
  std::vector<CsvFile> files;
  for (const std::string& name : ReportCsvNames(report)) {
    StringSink sink;
    WriteReportCsv(report, name, separator, sink);
    files.push_back({name, std::move(sink.Text())});
  }
  return files;
}

}  // namespace zunta
