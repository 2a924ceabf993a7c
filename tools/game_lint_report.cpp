#include "game_lint_report.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/files/whole_file.h"
#include "core/game/game_file_format.h"
#include "core/game/game_lint.h"
#include "core/game/game_source.h"

namespace zunta::tool {

namespace {

namespace fs = std::filesystem;

// A source beyond this is no teacher's game; it is refused unread rather than held in memory.
constexpr size_t kMaxSourceBytes = 16u << 20;

std::string Where(const std::string& file, const LintWarning& warning) {
  if (warning.Line > 0) return file + ":" + std::to_string(warning.Line) + ": ";
  if (warning.Definition > 0)
    return file + ": definition " + std::to_string(warning.Definition) + ": ";
  return file + ": ";
}

int Print(const std::string& file, const std::vector<LintWarning>& warnings, std::ostream& out) {
  for (const LintWarning& warning : warnings)
    out << Where(file, warning) << warning.Message << '\n';
  return static_cast<int>(warnings.size());
}

bool BeginsWithNumber(const std::string& name) {
  return name.size() >= 3 &&
         std::all_of(name.begin(), name.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }) &&
         name.compare(0, 3, "000") != 0;
}

// The path of `name` in `folder`, as the user gave the folder ("" for the current one), joined
// with the system's separator unless the folder already ends in one.
std::string InFolder(const std::string& folder, std::string_view name) {
  return WithTrailingSeparator(folder) + std::string(name);
}

// The file name of a path given as text, and the name without its extension.
std::string NameOf(const std::string& path) {
  return TextOf(PathOf(path).filename());
}
std::string StemOf(const std::string& path) {
  return TextOf(PathOf(path).stem());
}

// The numbered sources of a folder (NNN-name.txt, regular files), sorted by name as the
// library's numbers order them.
std::vector<std::string> SourcesIn(const std::string& folder) {
  std::vector<FolderEntry> entries;
  PlatformFileSystem().ListFolder(folder.empty() ? "." : folder, entries);
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) {
    if (entry.kind == EntryKind::kFile && BeginsWithNumber(entry.name) &&
        PathOf(entry.name).extension() == ".txt") {
      names.push_back(entry.name);
    }
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(InFolder(folder, name));
  return paths;
}

// Every game the program would see in DataFolder, and those it passes over for a subtitle that
// an earlier game has: their IDs still count.
std::vector<LintNeighbour> GamesOfDataFolder(const std::string& dataFolder) {
  ZUNTAGame scratch;
  std::vector<GameEntry> list;
  std::vector<LibraryNote> skipped;
  ScanGameLibrary(WithTrailingSeparator(dataFolder), scratch, list, {}, skipped);
  std::vector<LintNeighbour> games;
  for (size_t k = 1; k < list.size(); ++k) {
    games.push_back({list[k].Folder, list[k].ID, list[k].Subtitle});
  }
  for (const LibraryNote& note : skipped) {
    if (note.Skip != LibrarySkip::DuplicateSubtitle) continue;
    ZUNTAGame game;
    if (game.Read(InFolder(note.Folder, kGameFileName)))
      games.push_back({note.Folder, game.ID(), game.Subtitle()});
  }
  return games;
}

// The game folder that the source named Stem is packed into: Stem itself (042-x for 042-x.txt)
// or a number before it (042-x for x.txt).
bool IsPackedFrom(const std::string& folder, const std::string& stem) {
  if (stem.empty()) return false;
  const std::string name = NameOf(folder);
  return name == stem || (BeginsWithNumber(name) && name.size() == stem.size() + 4 &&
                          name[3] == '-' && name.compare(4, std::string::npos, stem) == 0);
}

bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(PathOf(a), PathOf(b), ec);
}

// The --data libraries, less the folder Own (the game being checked) and the folder that the
// source named OwnName is packed into.
std::vector<LintNeighbour> GamesOfDataFolders(const CheckContext& context, const std::string& own,
                                              const std::string& ownName) {
  std::vector<LintNeighbour> games;
  for (const std::string& folder : context.DataFolders) {
    for (LintNeighbour& game : GamesOfDataFolder(folder)) {
      if (!own.empty() && SamePath(game.Name, own)) continue;
      if (IsPackedFrom(game.Name, ownName)) continue;
      games.push_back(std::move(game));
    }
  }
  return games;
}

// One source read and parsed, with what keeps it from being packed.
struct ParsedSource {
  std::string Path;
  GameSource Source;
  ZUNTAGame Game;
  bool Parsed = false;
  std::vector<SourceProblem> Problems;  // the parse failure or the pack problems
};

void Parse(ParsedSource& parsed) {
  const WholeFile file = ReadWholeFile(parsed.Path, kMaxSourceBytes);
  if (file.Status != WholeFileStatus::Ok) {
    parsed.Problems.push_back(
        {0, file.Status == WholeFileStatus::Missing
                ? "no such file"
                : "cannot read the source file (not a file, or over 16 MiB)"});
    return;
  }
  if (!parsed.Source.ParseSource(file.Bytes, parsed.Game)) {
    parsed.Problems.push_back(parsed.Source.Problem());
    return;
  }
  parsed.Parsed = true;
  parsed.Problems = parsed.Source.PackProblems(parsed.Game, PackRules::Usable);
}

// The sources beside one another in a folder of sources, as the library they become.
std::vector<LintNeighbour> NeighboursAmong(const std::vector<ParsedSource>& sources, size_t own) {
  std::vector<LintNeighbour> games;
  for (size_t k = 0; k < sources.size(); ++k) {
    if (k == own || !sources[k].Parsed) continue;
    games.push_back({sources[k].Path, sources[k].Game.ID(), sources[k].Game.Subtitle()});
  }
  return games;
}

// The library scan looks only at the first name of each number; a second source of the same
// number would be packed and then never found.
int NumberWarnings(const std::vector<ParsedSource>& sources, size_t own, std::ostream& out) {
  const std::string name = NameOf(sources[own].Path);
  if (!BeginsWithNumber(name)) return 0;
  for (size_t k = 0; k < own; ++k) {
    const std::string other = NameOf(sources[k].Path);
    if (other.compare(0, 3, name, 0, 3) == 0) {
      out << sources[own].Path << ": the number " << name.substr(0, 3) << " is also that of "
          << sources[k].Path << "; the library looks only at the first game of a number: take "
          << "the next free number\n";
      return 1;
    }
  }
  return 0;
}

// Prints what keeps the source from being packed, or its warnings and verdict.
int Report(const std::vector<ParsedSource>& sources, size_t own,
           const std::vector<LintNeighbour>& others, CheckContext& context, std::ostream& out) {
  const ParsedSource& source = sources[own];
  for (const SourceProblem& problem : source.Problems) {
    out << (problem.Line > 0 ? source.Path + ":" + std::to_string(problem.Line) + ": "
                             : source.Path + ": ")
        << problem.Message << '\n';
  }
  if (!source.Parsed) return 1;
  const GameLint lint(source.Game, source.Source);
  int warnings = Print(source.Path, lint.Warnings(), out);
  warnings += Print(source.Path, lint.CompareWith(others), out);
  warnings += NumberWarnings(sources, own, out);
  context.Warnings += warnings;
  if (!source.Problems.empty()) return 1;
  out << source.Path << ": ok, " << source.Game.Count() << " definitions, \""
      << source.Game.Subtitle() << "\"" << WarningsNote(warnings) << '\n';
  return 0;
}

}  // namespace

bool ReadCheckWords(const Args& Words, CheckContext& Context, std::vector<std::string>& Paths) {
  for (size_t i = 0; i < Words.size(); ++i) {
    const std::string& word = Words[i];
    if (word == "--strict") {
      Context.Strict = true;
    } else if (word == "--data") {
      if (i + 1 == Words.size()) return false;
      Context.DataFolders.push_back(Words[++i]);
    } else if (!word.empty() && word.front() == '-') {
      return false;
    } else {
      Paths.push_back(word);
    }
  }
  return !Paths.empty();
}

int ReportMissingDataFolders(const CheckContext& Context, std::ostream& Out) {
  int result = 0;
  for (const std::string& folder : Context.DataFolders) {
    std::error_code ec;
    if (fs::is_directory(PathOf(folder), ec)) continue;
    Out << folder << ": no such folder (given with --data)\n";
    result = 1;
  }
  return result;
}

bool LooksLikeGameFile(const std::string& Path) {
  const WholeFile file = ReadWholeFile(Path, kMaxSourceBytes);
  // A larger file is no source; the game reader judges it, as it judges a file whose format text
  // is right but whose zero byte or version is not.
  if (file.Status != WholeFileStatus::Ok) return true;
  const std::string_view formatText = kGameFormatText.substr(0, kGameFormatText.size() - 1);
  return std::string_view(file.Bytes).starts_with(formatText);
}

bool IsSourceFolder(const std::string& Path) {
  std::vector<FolderEntry> entries;
  PlatformFileSystem().ListFolder(Path, entries);
  const auto numberedFolder = [](const FolderEntry& entry) {
    return entry.kind == EntryKind::kFolder && BeginsWithNumber(entry.name);
  };
  return std::none_of(entries.begin(), entries.end(), numberedFolder) && !SourcesIn(Path).empty();
}

int CheckSourceFile(const std::string& Path, CheckContext& Context, std::ostream& Out) {
  // The numbered sources beside it are the library it is packed into; it takes its place among
  // them by name, as the library orders games by number.
  std::vector<ParsedSource> sources;
  const std::string folder = TextOf(PathOf(Path).parent_path());
  for (const std::string& other : SourcesIn(folder)) {
    if (!SamePath(other, Path)) sources.emplace_back().Path = other;
  }
  sources.emplace_back().Path = Path;
  const auto byName = [](const ParsedSource& a, const ParsedSource& b) {
    return NameOf(a.Path) < NameOf(b.Path);
  };
  std::stable_sort(sources.begin(), sources.end(), byName);
  size_t own = 0;
  while (sources[own].Path != Path) ++own;
  for (ParsedSource& source : sources) Parse(source);
  std::vector<LintNeighbour> others = NeighboursAmong(sources, own);
  const std::vector<LintNeighbour> data = GamesOfDataFolders(Context, {}, StemOf(Path));
  others.insert(others.end(), data.begin(), data.end());
  return Report(sources, own, others, Context, Out);
}

int CheckSourceFolder(const std::string& Path, CheckContext& Context, std::ostream& Out) {
  std::vector<ParsedSource> sources;
  for (const std::string& source : SourcesIn(Path)) sources.emplace_back().Path = source;
  for (ParsedSource& source : sources) Parse(source);
  const std::vector<LintNeighbour> data = GamesOfDataFolders(Context, {}, {});
  int result = 0;
  for (size_t k = 0; k < sources.size(); ++k) {
    std::vector<LintNeighbour> others = NeighboursAmong(sources, k);
    for (const LintNeighbour& game : data) {
      if (!IsPackedFrom(game.Name, StemOf(sources[k].Path))) {
        others.push_back(game);
      }
    }
    if (Report(sources, k, others, Context, Out) != 0) result = 1;
  }
  Out << Path << ": " << sources.size() << (sources.size() == 1 ? " source" : " sources")
      << " checked\n";
  return result;
}

int LintGameFile(const std::string& Path, const ZUNTAGame& Game, CheckContext& Context,
                 std::ostream& Out) {
  const GameSource noSource;
  const GameLint lint(Game, noSource);
  int warnings = Print(Path, lint.Warnings(), Out);
  // DATA/NNN-name/index.vlk: the rest of DATA is its library.
  const fs::path gameFolder = PathOf(Path).parent_path();
  std::vector<LintNeighbour> others;
  if (NameOf(Path) == kGameFileName && BeginsWithNumber(TextOf(gameFolder.filename()))) {
    for (LintNeighbour& game : GamesOfDataFolder(TextOf(gameFolder.parent_path()))) {
      if (!SamePath(game.Name, TextOf(gameFolder))) others.push_back(std::move(game));
    }
  }
  const std::vector<LintNeighbour> data = GamesOfDataFolders(Context, TextOf(gameFolder), {});
  others.insert(others.end(), data.begin(), data.end());
  warnings += Print(Path, lint.CompareWith(others), Out);
  Context.Warnings += warnings;
  return warnings;
}

int LintLibrary(const std::vector<GameEntry>& List, CheckContext& Context, std::ostream& Out) {
  int warnings = 0;
  const GameSource noSource;
  const std::vector<LintNeighbour> data = GamesOfDataFolders(Context, {}, {});
  for (size_t k = 1; k < List.size(); ++k) {
    const std::string path = InFolder(List[k].Folder, kGameFileName);
    ZUNTAGame game;
    if (!game.Read(path)) continue;
    const GameLint lint(game, noSource);
    std::vector<LintNeighbour> others;
    for (const LintNeighbour& other : data) {
      if (!SamePath(other.Name, List[k].Folder)) others.push_back(other);
    }
    for (size_t j = 1; j < List.size(); ++j) {
      if (j != k) others.push_back({List[j].Folder, List[j].ID, List[j].Subtitle});
    }
    warnings += Print(path, lint.Warnings(), Out);
    warnings += Print(path, lint.CompareWith(others), Out);
  }
  Context.Warnings += warnings;
  return warnings;
}

std::string WarningsNote(int Warnings) {
  if (Warnings <= 0) return {};
  return ", " + std::to_string(Warnings) + (Warnings == 1 ? " warning" : " warnings");
}

std::string PackedSummary(const ZUNTAGame& Game) {
  std::string text =
      std::to_string(Game.Count()) + (Game.Count() == 1 ? " definition" : " definitions");
  if (Game.Count() == 0) return text;
  text += ":";
  for (int32_t d = 1; d <= Game.Count(); ++d) {
    text += (d == 1 ? " " : ", ") + std::to_string(GameLint::Parts(Game.Task(d)).size());
  }
  return text + " parts";
}

}  // namespace zunta::tool
