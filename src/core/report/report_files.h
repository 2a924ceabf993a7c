#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/report/class_report.h"
#include "core/report/report_html.h"
#include "core/store/lock_wait.h"
#include "core/store/store_error.h"

namespace zunta {

// Why a report could not be made; None when it was.
enum class ReportProblem {
  None,
  MissingFile,  // the folder has no players or results file (FailedFile)
  StoreFailed,  // a store or the log could not be read (FailedFile, Error)
  CannotWrite,  // an output could not be written (FailedFile, SystemError)
};

// Where the figures of a report come from.
struct ReportSources {
  std::string Folder;  // the program or network folder with vusers.ctr, vgames.ctr, vplays.csv
  // The game libraries that name the games, scanned in this order (each a data folder).
  std::vector<std::string> DataFolders;
  bool AllGames = false;  // false: games nobody played are left out
  LockWait Wait;          // how a read waits for a file another machine holds
  // When set, the wait for each file instead (so that what it says can name the file).
  std::function<LockWait(const std::string& file)> WaitFor;
};

// A report read from its sources.
struct ReportReading {
  ReportProblem Problem = ReportProblem::None;
  std::string Text;        // in Russian: why the report could not be read
  std::string FailedFile;  // the file that failed
  std::optional<StoreError> Error;
  std::optional<ClassReport> Report;
  bool NoGames = false;  // no library named a game: the games go by their identifiers

  bool Ok() const { return Problem == ReportProblem::None; }
};

// Reads the class's files through the stores' own shared opens, so that pupils can go on playing
// meanwhile: the players file and the results file (both must be there; reading never creates
// one) and the log of plays beside them (none is no error), and scans the libraries. The records
// and the plays stream through ClassReport one at a time: memory grows with the pupils and the
// games they won, not with the files.
ReportReading ReadClassReport(const ReportSources& sources);

// Where a report goes.
struct ReportOutputs {
  std::string HtmlPath;   // the page; "" for none
  std::string CsvFolder;  // the folder of the CSV files (made when missing); "" for none
  char Separator = ';';
  ReportHeading Heading;
  ReportPageOptions Page;
};

// What writing a report did.
struct ReportWriting {
  ReportProblem Problem = ReportProblem::None;
  std::string Text;                  // in Russian: why it could not be written
  std::string FailedFile;            // the file that failed
  int SystemError = 0;               // its <cerrno> number
  std::vector<std::string> Written;  // the files written, page first

  bool Ok() const { return Problem == ReportProblem::None; }
};

// Writes the page and the CSV files of `report` piece by piece, each under a temporary name beside
// its place; only when all of them are whole do they take their names, one rename each, replacing
// what lies there (a symbolic link is replaced, never written through). A failure while writing
// replaces nothing; should a rename fail, the files renamed before it stay in place.
ReportWriting WriteClassReport(const ClassReport& report, const ReportOutputs& outputs);

// The note that a page carries when no library named a game.
std::string NoGamesNote(const std::vector<std::string>& DataFolders);

}  // namespace zunta
