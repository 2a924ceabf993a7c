// The report command: the teacher's report of a class, from the players and results files of a
// program or network folder and the game library, as an HTML page or as CSV files.
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "core/files/program_files.h"
#include "core/files/whole_file.h"
#include "core/game/game_library.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/report/class_report.h"
#include "core/report/report_csv.h"
#include "core/report/report_html.h"

namespace zunta::tool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kReportUsage =
    "usage:\n"
    "  zunta-tool report FOLDER [-o REPORT.html] [--csv DIR [--separator ;|,|tab]]\n"
    "                    [--data DATA-FOLDER]\n"
    "FOLDER holds vusers.ctr and vgames.ctr (a program folder or a network folder); they are\n"
    "only read. The games' names come from DATA-FOLDER, by default FOLDER/Data. The page goes\n"
    "to REPORT.html (report.html when neither -o nor --csv is given); --csv writes the tables\n"
    "to DIR as games.csv, pupils.csv, plays.csv, no_wins.csv and matrix.csv.\n";

struct ReportOptions {
  std::string folder;
  std::optional<std::string> html;
  std::optional<std::string> csvFolder;
  std::optional<std::string> dataFolder;
  char separator = ';';
  bool separatorGiven = false;
};

std::optional<char> ParseSeparator(const std::string& text) {
  if (text == ";" || text == ",") return text[0];
  if (text == "tab") return '\t';
  return std::nullopt;
}

std::optional<ReportOptions> ParseOptions(const Args& args) {
  ReportOptions options;
  bool haveFolder = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const bool takesValue =
        word == "-o" || word == "--csv" || word == "--data" || word == "--separator";
    if (takesValue) {
      if (i + 1 == args.size()) return std::nullopt;
      const std::string& value = args[++i];
      if (word == "-o") {
        options.html = value;
      } else if (word == "--csv") {
        options.csvFolder = value;
      } else if (word == "--data") {
        options.dataFolder = value;
      } else {
        const std::optional<char> separator = ParseSeparator(value);
        if (!separator) return std::nullopt;
        options.separator = *separator;
        options.separatorGiven = true;
      }
    } else if (!haveFolder && !word.empty() && word[0] != '-') {
      options.folder = word;
      haveFolder = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveFolder || (options.separatorGiven && !options.csvFolder)) return std::nullopt;
  if (!options.html && !options.csvFolder) options.html = "report.html";
  return options;
}

// A folder text with exactly the one trailing '/' that the program's folder texts have.
std::string FolderText(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder == "/" ? folder : folder + "/";
}

int ReportFileError(const std::string& path, const StoreError& error, std::ostream& err) {
  err << "zunta-tool: " << path << " cannot be read: error " << error.number << ": "
      << error.description << " (" << error.source << ")\n";
  return 1;
}

// A store file must be there already: reading never creates one.
bool StoreFileExists(const std::string& path, std::ostream& err) {
  std::error_code failure;
  if (fs::exists(path, failure)) return true;
  err << "zunta-tool: " << path << " not found: no such players or results file\n";
  return false;
}

std::string MadeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

std::string Absolute(const std::string& path) {
  std::error_code failure;
  const fs::path absolute = fs::absolute(path, failure);
  return failure ? path : absolute.lexically_normal().string();
}

struct ClassFiles {
  std::vector<std::string> players;
  std::vector<ResultRecord> records;
};

// Both files through the stores' own shared opens, so pupils can go on playing meanwhile.
std::optional<ClassFiles> ReadClassFiles(const std::string& folder, const StoreWait& wait,
                                         std::ostream& err) {
  const std::string playersPath = folder + std::string(kPlayersFileName);
  const std::string resultsPath = folder + std::string(kResultsFileName);
  if (!StoreFileExists(playersPath, err) || !StoreFileExists(resultsPath, err)) return std::nullopt;
  LRNUsers users;
  users.SetPath(playersPath);
  users.SetLockWait(ToolLockWait(wait, playersPath, err));
  const auto players = users.UsersGet();
  if (!players.Ok()) {
    ReportFileError(playersPath, players.Error(), err);
    return std::nullopt;
  }
  LRNSesss results;
  results.SetPath(resultsPath);
  results.SetLockWait(ToolLockWait(wait, resultsPath, err));
  const auto records = results.RecordsGet();
  if (!records.Ok()) {
    ReportFileError(resultsPath, records.Error(), err);
    return std::nullopt;
  }
  return ClassFiles{players.Value(), records.Value()};
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::ostream& err) {
  const int failure = ReplaceWholeFile(path, bytes);
  if (failure == 0) return true;
  err << "zunta-tool: " << path << " cannot be written: " << std::strerror(failure) << '\n';
  return false;
}

}  // namespace

int RunReportCommand(const Args& args, const StoreWait& wait, std::ostream& /*out*/,
                     std::ostream& err) {
  const std::optional<ReportOptions> options = ParseOptions(args);
  if (!options) {
    err << kReportUsage;
    return 2;
  }
  const std::string folder = FolderText(options->folder);
  const std::optional<ClassFiles> files = ReadClassFiles(folder, wait, err);
  if (!files) return 1;

  const std::string dataFolder =
      FolderText(options->dataFolder.value_or(folder + std::string(kDataFolderName)));
  ZUNTAGame scratch;
  std::vector<GameEntry> library;
  ReportHeading heading{Absolute(folder), MadeNow(), {}};
  if (ScanGameLibrary(dataFolder, scratch, library, {}) == 0) {
    err << "zunta-tool: no games in " << dataFolder << ": games are named by their identifiers\n";
    heading.Notes.push_back("Игры не найдены в папке " + Absolute(dataFolder) +
                            ": игры названы своими идентификаторами.");
  }
  const ClassReport report(files->players, files->records, library);
  if (!report.MatrixFits()) {
    err << "zunta-tool: " << report.Pupils().size() << " pupils by " << report.Games().size()
        << " games: too many for the matrix of grades, which is left out\n";
  }

  // Everything is made before anything is written.
  std::string html;
  if (options->html) html = ReportHtml(report, heading);
  std::vector<CsvFile> csv;
  if (options->csvFolder) csv = ReportCsvFiles(report, options->separator);

  if (options->csvFolder) {
    std::error_code failure;
    fs::create_directories(*options->csvFolder, failure);
    for (const CsvFile& file : csv) {
      if (!WriteOutput((fs::path(*options->csvFolder) / file.Name).string(), file.Bytes, err)) {
        return 1;
      }
    }
  }
  if (options->html && !WriteOutput(*options->html, html, err)) return 1;
  return 0;
}

}  // namespace zunta::tool
