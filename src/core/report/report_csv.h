#pragma once

#include <string>
#include <vector>

#include "core/report/class_report.h"

namespace zunta {

// One file of the report's CSV form.
struct CsvFile {
  std::string Name;  // a plain file name, the same on every system
  std::string Bytes;
};

// The tables of the class report as CSV (the convention of csv_text.h), one file per table:
// games.csv (per game), pupils.csv (per pupil), plays.csv (each pupil's best time in each game
// won, against the game's record), no_wins.csv (pupils of the players file without a win) and
// matrix.csv (pupils by games, the grade of the best play; empty where not won; left out when
// the matrix does not fit ClassReport::kMatrixCellLimit). A figure that
// does not exist (the record of a game nobody won, the average grade of a pupil without a win)
// is an empty field.
std::vector<CsvFile> ReportCsvFiles(const ClassReport& report, char separator);

}  // namespace zunta
