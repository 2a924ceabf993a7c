/*
 * Turns one ClassReport into separate CSV tables, each built by its own function in a fresh
 * CsvText and returned as a string of bytes. A table is one flat run of fields cut into rows by
 * EndRow, so each data row must write as many fields as its header, in the same order.
 * ReportCsvFiles passes the same separator to each table and pairs the results with their file
 * names.
 */
#include "core/report/report_csv.h"

#include <initializer_list>
#include <string_view>

#include "core/report/csv_text.h"
#include "core/report/report_texts.h"

namespace zunta {

namespace {

namespace texts = report_texts;

// Leaves the row open, so a caller can add further fields, as GamesCsv does with its grade
// columns, and must close it with EndRow.
CsvText& Columns(CsvText& csv, std::initializer_list<std::string_view> columns) {
  for (const std::string_view column : columns) csv.Text(column);
  return csv;
}

std::string GamesCsv(const ClassReport& report, char separator) {
  CsvText csv(separator);
  Columns(csv, {texts::kNumber, texts::kGame, texts::kId, texts::kInLibrary, texts::kWinners,
                texts::kWins, texts::kRecord, texts::kHolder, texts::kAverageTime});
  // The headers run from grade 6 down to 2 because game.Grades holds its counts in that order:
  // index 0 is grade 6, index 4 is grade 2.
  for (int grade = 6; grade >= 2; --grade) {
    csv.Text(std::string(texts::kGrade) + " " + std::to_string(grade));
  }
  csv.Text(texts::kOtherGrades).EndRow();
  int64_t number = 0;
  for (const ReportGame& game : report.Games()) {
    csv.Number(++number).Text(game.Name).Text(game.Id);
    csv.Text(game.InLibrary ? texts::kYes : texts::kNo).Number(game.Winners).Number(game.Wins);
    // Both branches write three fields, so the grade counts that follow stay under their headers.
    if (game.Winners > 0) {
      csv.Seconds(game.Record).Text(game.Holder).Seconds(game.AverageTime);
    } else {
      csv.Empty().Empty().Empty();
    }
    for (const int32_t count : game.Grades) csv.Number(count);
    csv.Number(game.OtherGrades).EndRow();
  }
  return csv.Bytes();
}

std::string PupilsCsv(const ClassReport& report, char separator) {
  CsvText csv(separator);
  Columns(csv, {texts::kPupil, texts::kInPlayersFile, texts::kGamesWon, texts::kWins,
                texts::kAverageGrade})
      .EndRow();
  for (const ReportPupil& pupil : report.Pupils()) {
    csv.Text(pupil.Nick).Text(pupil.InPlayersFile ? texts::kYes : texts::kNo);
    csv.Number(pupil.GamesWon()).Number(pupil.Wins);
    if (pupil.GamesWon() > 0) {
      csv.Tenths(pupil.AverageGradeTenths());
    } else {
      csv.Empty();
    }
    csv.EndRow();
  }
  return csv.Bytes();
}

std::string PlaysCsv(const ClassReport& report, char separator) {
  CsvText csv(separator);
  Columns(csv, {texts::kPupil, texts::kGame, texts::kGrade, texts::kWins, texts::kBest,
                texts::kAverageTime, texts::kGameRecord, texts::kBehind})
      .EndRow();
  for (const ReportPupil& pupil : report.Pupils()) {
    for (const ReportPlay& play : pupil.Plays) {
      // play.Game is an index into report.Games(), not a game's Id.
      const ReportGame& game = report.Games()[play.Game];
      csv.Text(pupil.Nick).Text(game.Name).Number(play.Grade).Number(play.Wins);
      csv.Seconds(play.Best).Seconds(play.Average).Seconds(game.Record);
      // Widened before the subtraction, as the difference of two 32-bit times can pass 32 bits. A
      // best of 6543 against a record of 6000 gives 543 hundredths.
      csv.Seconds(int64_t{play.Best} - game.Record).EndRow();
    }
  }
  return csv.Bytes();
}

std::string NoWinsCsv(const ClassReport& report, char separator) {
  CsvText csv(separator);
  Columns(csv, {texts::kPupil}).EndRow();
  for (const ReportPupil* pupil : report.WithoutWins()) csv.Text(pupil->Nick).EndRow();
  return csv.Bytes();
}

std::string MatrixCsv(const ClassReport& report, char separator) {
  CsvText csv(separator);
  csv.Text(texts::kPupil);
  for (const ReportGame& game : report.Games()) csv.Text(game.Name);
  csv.EndRow();
  for (const ReportPupil& pupil : report.Pupils()) {
    csv.Text(pupil.Nick);
    // Plays are in the order of the games, so one pass fills the row.
    auto play = pupil.Plays.begin();
    // With four games and plays in games 1 and 3, the row is empty, grade, empty, grade. A play
    // out of order would stop the iterator there and leave the rest of the row empty.
    for (size_t game = 0; game < report.Games().size(); ++game) {
      if (play != pupil.Plays.end() && play->Game == game) {
        csv.Number(play->Grade);
        ++play;
      } else {
        csv.Empty();
      }
    }
    csv.EndRow();
  }
  return csv.Bytes();
}

}  // namespace

std::vector<CsvFile> ReportCsvFiles(const ClassReport& report, char separator) {
  std::vector<CsvFile> files = {{"games.csv", GamesCsv(report, separator)},
                                {"pupils.csv", PupilsCsv(report, separator)},
                                {"plays.csv", PlaysCsv(report, separator)},
                                {"no_wins.csv", NoWinsCsv(report, separator)}};
  // The size is checked before MatrixCsv runs, so a matrix over the limit is never built.
  if (report.MatrixFits()) files.push_back({"matrix.csv", MatrixCsv(report, separator)});
  return files;
}

}  // namespace zunta
