#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/report/report_csv.h"
#include "teacher/class_folder.h"

namespace zunta {

// The class report of a class folder, made whole before anything is shown or written.
struct MadeReport {
  // Why there is no report (a store file that cannot be read), in Russian; the rest is empty.
  std::optional<std::string> Problem;
  std::string Html;
  std::vector<CsvFile> Csv;
  // What the teacher should know of the sources: a missing file taken as empty, a class without
  // its own games.
  std::vector<std::string> Notes;
  size_t Pupils = 0;
  size_t Games = 0;
};

// Reads the players and results files of `folder` through the stores' shared opens (pupils may
// play meanwhile) and the class's library, and makes the page and the CSV files, with `made` as
// the time of making on the page. A missing store file counts as an empty one and is never made
// by the reading; a file that cannot be read gives no report.
MadeReport MakeClassReport(const ClassFolder& folder, const std::string& made, char separator);

}  // namespace zunta
