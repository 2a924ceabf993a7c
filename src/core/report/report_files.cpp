/*
 * Reads a class folder into a ClassReport and writes a finished report out as an HTML page and CSV
 * tables. Reading goes through the players, the game libraries, the results and the log of plays
 * in that order, because the report lists games and pupils in the order it first meets them. Both
 * directions stop at the first failure and return it as a problem code, the file concerned and a
 * sentence for the user.
 */
#include "core/report/report_files.h"

#include <memory>
#include <system_error>

#include "core/files/folder_path.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/game/game_libraries.h"
#include "core/players/play_log.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/report/report_csv.h"
#include "core/report/report_output.h"

namespace zunta {

namespace {

std::string Quoted(const std::string& text) {
  return "«" + text + "»";
}

// True only when the inspection succeeded and found nothing there. A path that cannot be inspected
// does not count as missing; it goes on to the store, whose own error is then reported.
bool Missing(const std::string& path) {
  FileFacts facts;
  return PlatformFileSystem().Inspect(path, facts) == 0 && facts.kind == EntryKind::kMissing;
}

// Drops a report that may be half filled, so that a caller does not find figures next to a
// failure.
void Failed(ReportReading& reading, const std::string& path, const StoreError& error) {
  reading.Problem = ReportProblem::StoreFailed;
  reading.FailedFile = path;
  reading.Error = error;
  reading.Text = "Файл " + Quoted(path) + " не удалось прочитать: " + error.description + " (" +
                 error.source + ").";
  reading.Report.reset();
}

// The error is an errno value, which the generic category puts into words. Written is emptied, so
// a caller gets the full list of files or none.
void CannotWrite(ReportWriting& writing, const std::string& path, int error) {
  writing.Problem = ReportProblem::CannotWrite;
  writing.FailedFile = path;
  writing.SystemError = error;
  writing.Text = "Файл " + Quoted(path) +
                 " не удалось записать: " + std::generic_category().message(error) + ".";
  writing.Written.clear();
}

}  // namespace

std::string NoGamesNote(const std::vector<std::string>& DataFolders) {
  std::string folders;
  for (const std::string& folder : DataFolders) folders += (folders.empty() ? "" : ", ") + folder;
  if (DataFolders.empty()) return "Игры не найдены: игры названы своими идентификаторами.";
  // The wording follows the number of folders: one takes the singular, two such as a and b give
  // the plural with "a, b".
  return (DataFolders.size() == 1 ? "Игры не найдены в папке " : "Игры не найдены в папках ") +
         folders + ": игры названы своими идентификаторами.";
}

ReportReading ReadClassReport(const ReportSources& sources) {
  // A wait set per file takes precedence over the common one.
  const auto waitFor = [&](const std::string& file) {
    return sources.WaitFor ? sources.WaitFor(file) : sources.Wait;
  };
  ReportReading reading;
  const std::string folder = WithTrailingSeparator(sources.Folder);
  const std::string playersPath = folder + std::string(kPlayersFileName);
  const std::string resultsPath = folder + std::string(kResultsFileName);
  // Checked before the stores are opened, to tell a folder without class files from a file that
  // cannot be read. The log of plays is not required here.
  for (const std::string& path : {playersPath, resultsPath}) {
    if (Missing(path)) {
      reading.Problem = ReportProblem::MissingFile;
      reading.FailedFile = path;
      reading.Text =
          "Файл " + Quoted(path) + " не найден: в папке " + Quoted(folder) + " нет файлов класса.";
      return reading;
    }
  }
  LRNUsers users;
  users.SetPath(playersPath);
  users.SetLockWait(waitFor(playersPath));
  const auto players = users.UsersGet();
  if (!players.Ok()) {
    Failed(reading, playersPath, players.Error());
    return reading;
  }

  ZUNTAGame scratch;
  // Slot 0 stays empty, as ClassReport counts games from index 1; a size of 1 after loading
  // therefore means that no game was found.
  std::vector<GameEntry> library(1);
  for (const std::string& data : sources.DataFolders) {
    AppendGameLibrary(WithTrailingSeparator(data), scratch, library, {});
  }
  reading.NoGames = library.size() <= 1;
  reading.Report.emplace(players.Value(), library);
  // Refers into the optional, so it must not be used after Failed, which resets the report.
  ClassReport& report = *reading.Report;

  LRNSesss results;
  results.SetPath(resultsPath);
  results.SetLockWait(waitFor(resultsPath));
  // Records go straight into the report as they are read, without a list of them in between. Their
  // order matters: the first record of a pupil and game is the one that counts.
  const auto records =
      results.RecordsVisit([&](const ResultRecord& record) { report.AddRecord(record); });
  if (!records.Ok()) {
    Failed(reading, resultsPath, records.Error());
    return reading;
  }
  PlayLog log;
  log.SetPath(PlayLog::PathBeside(resultsPath));
  log.SetLockWait(waitFor(log.Path()));
  // Read after the results, so that games the library lacks are listed in the order of the results
  // file before those known from the log alone.
  const auto plays = log.Read([&](const PlayRecord& play) { report.AddPlay(play); });
  if (!plays.Ok()) {
    Failed(reading, log.Path(), plays.Error());
    return reading;
  }
  report.Finish();
  // Must follow Finish, which counts the winners. Before it, a game that was won but has no play
  // in the log would look unplayed and be left out.
  if (!sources.AllGames) report.LeaveOutUnplayedGames();
  return reading;
}

ReportWriting WriteClassReport(const ClassReport& report, const ReportOutputs& outputs) {
  ReportWriting writing;
  // Every file is whole under its temporary name before any takes its place.
  std::vector<std::unique_ptr<ReportFile>> files;
  // An empty path means that no page is wanted; an empty CsvFolder below does the same for the
  // tables.
  if (!outputs.HtmlPath.empty()) {
    auto page = std::make_unique<ReportFile>(outputs.HtmlPath);
    if (const int error = page->Open(); error != 0) {
      CannotWrite(writing, outputs.HtmlPath, error);
      return writing;
    }
    WriteReportHtml(report, outputs.Heading, outputs.Page, *page);
    files.push_back(std::move(page));
  }
  if (!outputs.CsvFolder.empty()) {
    const std::string folder = WithTrailingSeparator(outputs.CsvFolder);
    if (const int error = PlatformFileSystem().CreateFolders(folder); error != 0) {
      CannotWrite(writing, folder, error);
      return writing;
    }
    for (const std::string& name : ReportCsvNames(report)) {
      auto csv = std::make_unique<ReportFile>(folder + name);
      if (const int error = csv->Open(); error != 0) {
        CannotWrite(writing, folder + name, error);
        return writing;
      }
      WriteReportCsv(report, name, outputs.Separator, *csv);
      files.push_back(std::move(csv));
    }
  }
  for (const std::unique_ptr<ReportFile>& file : files) {
    // The writers above return nothing, so after Open this is where an error is asked for. Files
    // take their places in the order they were made, the page first.
    if (const int error = file->Commit(); error != 0) {
      CannotWrite(writing, file->Path(), error);
      return writing;
    }
    writing.Written.push_back(file->Path());
  }
  return writing;
}

}  // namespace zunta
