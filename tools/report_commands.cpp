// The report command: the teacher's report of a class, from the players and results files of a
// program or network folder, the log of plays beside them and the game libraries, as an HTML page
// or as CSV files.
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "argument_checks.h"
#include "commands.h"
#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/files/program_files.h"
#include "core/report/report_files.h"
#include "core/text/visible_text.h"
#include "tool_text.h"

namespace zunta::tool {

namespace {

namespace fs = std::filesystem;

// Only marked for translation here, since a constant cannot hold translated text; Tr is applied at
// each place that prints it.
constexpr const char* kReportUsage = N_(
    "usage:\n"
    "  zunta-tool report FOLDER [-o REPORT.html] [--csv DIR [--separator ;|,|tab]]\n"
    "                    [--data DATA-FOLDER]... [--all-games] [--pupils]\n"
    "FOLDER holds vusers.ctr and vgames.ctr (a program folder or a network folder) and, when the\n"
    "program keeps one, the log of plays vplays.csv; they are only read. The games' names come\n"
    "from FOLDER/Data, or from each --data DATA-FOLDER given instead (the program's Data folder\n"
    "names the shipped games). Games nobody played are left out unless --all-games; --pupils\n"
    "adds a printable page for each pupil. The page goes to REPORT.html (report.html when\n"
    "neither -o nor --csv is given); --csv writes the tables to DIR as games.csv, pupils.csv,\n"
    "plays.csv, no_wins.csv, matrix.csv and, with a log, weeks.csv.\n");

// ParseOptions hands this out only when folder was given and at least one of html and csvFolder is
// set.
struct ReportOptions {
  std::string folder;
  std::optional<std::string> html;
  std::optional<std::string> csvFolder;
  std::vector<std::string> dataFolders;
  char separator = ';';
  // Kept apart from separator because an explicit ";" equals the default, and giving the option
  // without --csv is refused.
  bool separatorGiven = false;
  bool allGames = false;
  bool pupils = false;
};

// Takes exactly the three spellings of the usage text; anything else, the empty text included,
// gives nullopt and so a usage error.
std::optional<char> ParseSeparator(const std::string& text) {
  if (text == ";" || text == ",") return text[0];
  if (text == "tab") return '\t';
  return std::nullopt;
}

// Reads the words in one pass, options and folder in any order. For "class --csv out --separator
// tab" it gives folder "class", csvFolder "out", a tab as separator and no html. A repeated -o,
// --csv or --separator keeps its last value, while --data adds up.
std::optional<ReportOptions> ParseOptions(const Args& args) {
  ReportOptions options;
  bool haveFolder = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const bool takesValue =
        word == "-o" || word == "--csv" || word == "--data" || word == "--separator";
    if (takesValue) {
      if (i + 1 == args.size()) return std::nullopt;
      // The next word is taken as the value whatever it looks like, so a value may begin with '-'.
      // The increment keeps the loop from reading it again as an option.
      const std::string& value = args[++i];
      if (word == "-o") {
        options.html = value;
      } else if (word == "--csv") {
        options.csvFolder = value;
      } else if (word == "--data") {
        options.dataFolders.push_back(value);
      } else {
        const std::optional<char> separator = ParseSeparator(value);
        if (!separator) return std::nullopt;
        options.separator = *separator;
        options.separatorGiven = true;
      }
    } else if (word == "--all-games") {
      options.allGames = true;
    } else if (word == "--pupils") {
      options.pupils = true;
    } else if (!haveFolder && !word.empty() && word[0] != '-') {
      // Only the first plain word lands here; a second one falls through to the usage error, like
      // an unknown option.
      options.folder = word;
      haveFolder = true;
    } else {
      return std::nullopt;
    }
  }
  // Checked after the loop because --separator may stand before --csv.
  if (!haveFolder || (options.separatorGiven && !options.csvFolder)) return std::nullopt;
  // With --csv alone html stays unset, so no page is asked for.
  if (!options.html && !options.csvFolder) options.html = "report.html";
  return options;
}

// A folder text with exactly one trailing separator, as the program's folder texts have it: the
// one it was given with, or else the system's.
std::string FolderText(std::string folder) {
  const auto separator = [](char c) { return c == '/' || c == kFolderSeparator; };
  // Drops the last character while the two last are both separators: "class///" becomes "class/"
  // in two rounds, and "/" stays as it is. The size test keeps the index of the last but one in
  // range.
  while (folder.size() > 1 && separator(folder.back()) && separator(folder[folder.size() - 2])) {
    folder.pop_back();
  }
  return WithTrailingSeparator(folder);
}

std::string MadeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The two functions take their arguments in opposite order: the result comes first here, the
  // time first in the other.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // The format gives 16 characters and a terminating zero, which fits.
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

// For display: "." and ".." are resolved in the text alone, and a path that cannot be made
// absolute is shown as given.
std::string Absolute(const std::string& path) {
  std::error_code failure;
  const fs::path absolute = fs::absolute(PathOf(path), failure);
  return failure ? path : TextOf(absolute.lexically_normal());
}

// The library that names the games without --data: the folder's own, as the program lists the
// class folder's games after the shipped ones.
std::vector<std::string> DefaultDataFolders(const std::string& folder) {
  // Joins by plain appending, so folder must already end in a separator, as FolderText leaves it.
  return {folder + std::string(kDataFolderName) + kFolderSeparator};
}

// Why the files could not be read, in the user's words: the core's Russian texts translate these.
std::string ReadingText(const ReportReading& reading) {
  if (reading.Problem == ReportProblem::MissingFile) {
    return Fill(Tr("{1} not found: no such players or results file"), {reading.FailedFile});
  }
  // Error may be absent even on failure; zero and empty texts then fill the places.
  return Fill(Tr("{1} cannot be read: error {2}: {3} ({4})"),
              {reading.FailedFile, std::to_string(reading.Error ? reading.Error->number : 0),
               reading.Error ? reading.Error->description : "",
               reading.Error ? reading.Error->source : ""});
}

}  // namespace

// Returns 0 when the report is written, 1 when reading or writing fails and 2 for wrong words.
// Missing game names and an oversized matrix are only told on err and leave the result at 0.
int RunReportCommand(const Args& args, const StoreWait& wait, std::ostream& out,
                     std::ostream& err) {
  // Comes before parsing, so that help works without a FOLDER.
  if (WantsHelp(args)) {
    out << Tr(kReportUsage);
    return 0;
  }
  const std::optional<ReportOptions> options = ParseOptions(args);
  if (!options) {
    err << Tr(kReportUsage);
    return 2;
  }
  ReportSources sources;
  sources.Folder = FolderText(options->folder);
  // Any --data replaces the folder's own library rather than adding to it.
  sources.DataFolders =
      options->dataFolders.empty() ? DefaultDataFolders(sources.Folder) : options->dataFolders;
  sources.AllGames = options->allGames;
  // Holds wait and err by reference, which is enough because sources does not outlive this call.
  sources.WaitFor = [&wait, &err](const std::string& file) {
    return ToolLockWait(wait, file, err);
  };
  ReportReading reading = ReadClassReport(sources);
  if (!reading.Ok()) {
    err << "zunta-tool: " << VisibleText(ReadingText(reading)) << '\n';
    return 1;
  }
  // Valid only after the Ok test above.
  const ClassReport& report = *reading.Report;

  ReportOutputs outputs;
  outputs.HtmlPath = options->html.value_or("");
  outputs.CsvFolder = options->csvFolder.value_or("");
  outputs.Separator = options->separator;
  outputs.Page.PupilPages = options->pupils;
  outputs.Heading = {Absolute(sources.Folder), MadeNow(), {}};
  if (reading.NoGames) {
    std::vector<std::string> shown;
    for (const std::string& folder : sources.DataFolders) shown.push_back(Absolute(folder));
    std::string listed;
    for (const std::string& folder : shown) listed += (listed.empty() ? "" : ", ") + folder;
    err << "zunta-tool: "
        << VisibleText(Fill(Tr("no games in {1}: the games are named by their identifiers "
                               "(--data names the folder of the games)"),
                            {listed}))
        << '\n';
    // The page carries the same folders as the message on err, so its reader also learns why
    // identifiers stand in for names.
    outputs.Heading.Notes.push_back(NoGamesNote(shown));
  }
  if (!report.MatrixFits()) {
    err << "zunta-tool: "
        << Fill(Tr("{1} pupils by {2} games: too many for the matrix of grades, which is left out"),
                {std::to_string(report.Pupils().size()), std::to_string(report.Games().size())})
        << '\n';
  }
  const ReportWriting written = WriteClassReport(report, outputs);
  if (!written.Ok()) {
    err << "zunta-tool: "
        << VisibleText(Fill(Tr("{1} cannot be written: {2}"),
                            {written.FailedFile, std::strerror(written.SystemError)}))
        << '\n';
    return 1;
  }
  return 0;
}

}  // namespace zunta::tool
