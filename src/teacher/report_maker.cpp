/*
 * Reads a class folder's stores and game library and builds one ClassReport, from which both the
 * HTML page and the CSV files are made, so the two agree. A store that cannot be read ends the
 * work with just the problem set, while missing files or games add notes and the report is still
 * made.
 */
#include "teacher/report_maker.h"

#include "core/game/game_library.h"
#include "core/report/class_report.h"
#include "core/report/report_html.h"
#include "teacher/class_lists.h"

namespace zunta {

MadeReport MakeClassReport(const ClassFolder& folder, const std::string& made, char separator) {
  MadeReport outcome;
  const ClassLists files = ReadClassLists(folder);
  if (files.Problem) {
    outcome.Problem = files.Problem;
    return outcome;
  }
  if (!files.HasPlayersFile) {
    outcome.Notes.push_back("В папке класса нет файла псевдонимов " + folder.PlayersFile() +
                            ": учеников пока нет.");
  }
  if (!files.HasResultsFile) {
    outcome.Notes.push_back("В папке класса нет файла результатов " + folder.ResultsFile() +
                            ": побед пока нет.");
  }
  ZUNTAGame scratch;
  std::vector<GameEntry> library;
  ReportHeading heading{folder.Folder(), made, {}};
  if (ScanGameLibrary(folder.DataFolder(), scratch, library, {}) == 0) {
    heading.Notes.push_back("Игры не найдены в папке " + folder.DataFolder() +
                            ": игры названы своими идентификаторами.");
  }
  // The heading's notes are given to ReportHtml and to the caller; the notes on missing files
  // above go to the caller alone.
  for (const std::string& note : heading.Notes) outcome.Notes.push_back(note);
  const ClassReport report(files.Players, files.Records, library);
  outcome.Html = ReportHtml(report, heading);
  outcome.Csv = ReportCsvFiles(report, separator);
  outcome.Pupils = report.Pupils().size();
  outcome.Games = report.Games().size();
  return outcome;
}

}  // namespace zunta
