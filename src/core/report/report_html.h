#pragma once

#include <string>
#include <vector>

#include "core/report/class_report.h"

namespace zunta {

// Where the figures of a report page come from, as its head says.
struct ReportHeading {
  std::string Folder;              // the program or network folder whose files were read
  std::string Made;                // when the report was made, as the reader should see it
  std::vector<std::string> Notes;  // remarks on the sources, such as a missing game library
};

// The class report as one self-contained HTML page in Russian, UTF-8: styles, charts (inline
// SVG) and the one small script inside it, nothing fetched from anywhere. Every figure is in
// plain tables that read without the script; where scripts run, the matrix of grades sorts by
// the column whose head is clicked. A print style sheet lays it out on A4. Times are written as
// the statistics dialog writes them. The tables carry ids: "summary", "games", "pupils",
// "no-wins" (a list), "matrix-1", "matrix-2", ... (sixteen games each; in their place the note
// "matrix-too-large" when the matrix does not fit ClassReport::kMatrixCellLimit), "plays".
std::string ReportHtml(const ClassReport& report, const ReportHeading& heading);

}  // namespace zunta
