#pragma once

#include <string>
#include <vector>

#include "core/report/class_report.h"
#include "core/report/report_output.h"

namespace zunta {

// One file of the report's CSV form.
struct CsvFile {
  std::string Name;  // a plain file name, the same on every system
  std::string Bytes;
};

// The tables of the class report as CSV (the convention of csv_text.h), one file per table:
// games.csv (per game), pupils.csv (per pupil, with the figures of the log of plays when there
// is one), plays.csv (each pupil's best time in each game won, against the game's record),
// no_wins.csv (pupils of the players file without a win), matrix.csv (pupils by games, the grade
// of the best play; empty where not won; left out when the matrix does not fit
// ClassReport::kMatrixCellLimit) and, with a log, weeks.csv (finished plays per week). Columns of
// times are seconds with a decimal comma, and their heads say so ("Лучшее время, с"); dates are
// written 05.01.2025. A figure that does not exist (the record of a game nobody won, the average
// grade of a pupil without a win) is an empty field.
std::vector<std::string> ReportCsvNames(const ClassReport& report);

// The file `name` of ReportCsvNames, sent to `sink` a piece at a time.
void WriteReportCsv(const ClassReport& report, const std::string& name, char separator,
                    TextSink& sink);

// Every file of ReportCsvNames in memory.
std::vector<CsvFile> ReportCsvFiles(const ClassReport& report, char separator);

}  // namespace zunta
