#pragma once

#include <string>
#include <vector>

#include "core/report/class_report.h"
#include "core/report/report_output.h"

namespace zunta {

// Where the figures of a report page come from, as its head says.
struct ReportHeading {
  std::string Folder;              // the program or network folder whose files were read
  std::string Made;                // when the report was made, as the reader should see it
  std::vector<std::string> Notes;  // remarks on the sources, such as a missing game library
};

// What the page holds besides the class's tables.
struct ReportPageOptions {
  // A printable page for each pupil after the class's tables, each beginning a new sheet.
  bool PupilPages = false;
};

// The class report as one self-contained HTML page in Russian, UTF-8: styles, charts (inline
// SVG) and the one small script inside it, nothing fetched from anywhere. Every figure is in
// plain tables that read without the script; where scripts run, the matrix of grades sorts by
// the column whose head is clicked. A print style sheet lays it out on A4. Times are written as
// the statistics dialog writes them. The tables carry ids: "summary", "games", "pupils",
// "no-wins" (a list), "matrix-1", "matrix-2", ... (sixteen games each; in their place the note
// "matrix-too-large" when the matrix does not fit ClassReport::kMatrixCellLimit), "plays"; with
// a log of plays, the games and pupils tables have its figures and "weeks" charts the plays per
// week; each pupil's page is a section of class "pupil-page" with a table "pupil-N" (N from 1 in
// the order of Pupils()). The page goes to `sink` a piece at a time.
void WriteReportHtml(const ClassReport& report, const ReportHeading& heading,
                     const ReportPageOptions& options, TextSink& sink);

// The same page in memory.
std::string ReportHtml(const ClassReport& report, const ReportHeading& heading,
                       const ReportPageOptions& options = {});

}  // namespace zunta
