// zunta-tool game: packs a game source into a game file, prints a game file as its source, and
// explains why games are not usable.
#include <cerrno>
#include <iostream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "argument_checks.h"
#include "commands.h"
#include "core/files/file_system.h"
#include "core/files/folder_path.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/files/whole_file.h"
#include "core/game/game_library.h"
#include "core/game/game_lint.h"
#include "core/game/game_publishing.h"
#include "core/game/game_source.h"
#include "core/game/zunta_game.h"
#include "core/text/visible_text.h"
#include "game_lint_report.h"
#include "tool_text.h"

namespace zunta::tool {

namespace {

// A source holds the texts of a game file in UTF-8, where a Cyrillic letter takes two bytes
// for the file's one: twice the largest game file the reader takes.
constexpr size_t kMaxSourceBytes = size_t{128} << 20;

// Kept in one piece for two uses: RunGameCommand prints it to out when help is asked for, Usage to
// err when the words are wrong. Tr translates it at that moment.
constexpr const char* kGameUsage =
    N_("usage:\n"
       "  zunta-tool game pack [--as-is] SOURCE.txt OUT.vlk\n"
       "      build a game file from its source and say what it holds; --as-is packs even a\n"
       "      game that the library would not list (any dumped file packs back to the same bytes)\n"
       "  zunta-tool game dump FILE.vlk\n"
       "      print the game's source form (UTF-8)\n"
       "  zunta-tool game check [--strict] [--data DIR]... PATH...\n"
       "      PATH is a source, a folder of numbered sources (NNN-name.txt), a game file, a game\n"
       "      folder or a data folder. Prints, one line each with file:line where there is one,\n"
       "      the problems that keep a game from being packed or listed, and warnings about what\n"
       "      makes it unfair for pupils: repeated or single-word parts, too few parts, a Time\n"
       "      far from the texts, a term defined twice, a missing blank line, an ID or subtitle\n"
       "      that another game of the same library (or of a --data DIR) has.\n"
       "      Exit 1 if there is a problem, or with --strict a warning; else 0\n"
       "  zunta-tool game publish [--replace | --keep] FILE.vlk FOLDER\n"
       "      put a game file into FOLDER/Data, the class folder's library, under the next free\n"
       "      number; every machine of the class lists it at its next start. A game whose ID is\n"
       "      there already is a new version of it: the tool asks whether to replace it (in its\n"
       "      folder, keeping its number and results); --replace and --keep answer beforehand.\n"
       "      Exit 1 if the game is refused or kept\n");

// Returns the exit code for bad usage, so a command can print the text and leave in one statement.
int Usage(std::ostream& err) {
  err << Tr(kGameUsage);
  return 2;
}

// Takes an errno value, whose numbers std::generic_category describes.
std::string Reason(int error) {
  return std::generic_category().message(error);
}

// What keeps a source file from being read, for the message: "" when nothing does.
std::string ReadProblem(const WholeFile& source) {
  switch (source.Status) {
    case WholeFileStatus::Ok:
      return "";
    case WholeFileStatus::Missing:
      return Tr("no such file");
    case WholeFileStatus::Unreadable:
      // EFBIG is told as the size limit of a source; other errors get the system's own words.
      return source.Error == EFBIG ? Tr("larger than a game source can be") : Reason(source.Error);
  }
  return "";
}

EntryKind KindOf(const std::string& path) {
  FileFacts facts;
  PlatformFileSystem().Inspect(path, facts);
  return facts.kind;
}

std::string Where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

// Works in a fixed order: read, parse, check by the rules, make the folder, store, then lint. The
// disk is not touched before the source has passed its checks. The summary goes to out, while
// problems and the note on warnings go to err.
int Pack(const Args& args, std::ostream& out, std::ostream& err) {
  PackRules rules = PackRules::Usable;
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    if (arg == "--as-is") {
      rules = PackRules::AsIs;
    } else if (!arg.empty() && arg.front() == '-') {
      // A word with a leading '-' that is not a known option is bad usage, so a file with such a
      // name has to be given as ./-name. An empty word is counted as a path.
      return Usage(err);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return Usage(err);
  const std::string& sourcePath = paths[0];
  const std::string& outPath = paths[1];

  const WholeFile text = ReadWholeFile(sourcePath, kMaxSourceBytes);
  if (text.Status != WholeFileStatus::Ok) {
    err << Where(sourcePath, 0)
        << Fill(Tr("cannot read the source file ({1})"), {ReadProblem(text)}) << '\n';
    return 1;
  }
  GameSource source;
  ZUNTAGame game;
  if (!source.ParseSource(text.Bytes, game)) {
    err << Where(sourcePath, source.Problem().Line) << source.Problem().Message << '\n';
    return 1;
  }
  const std::vector<SourceProblem> problems = source.PackProblems(game, rules);
  // Prints the whole list before giving up, so that one run shows everything there is to mend.
  for (const SourceProblem& problem : problems) {
    err << Where(sourcePath, problem.Line) << problem.Message << '\n';
  }
  if (!problems.empty()) return 1;
  // A teacher packs into a new game folder: make it rather than refuse.
  const size_t slash = outPath.find_last_of("/\\");
  // Both kinds of separator count. "games/001/index.vlk" makes the folder "games/001"; a bare name
  // lies in the current folder, and a separator at position 0 means the root, so neither needs a
  // folder made.
  if (slash != std::string::npos && slash > 0) {
    const std::string outFolder = outPath.substr(0, slash);
    if (const int error = PlatformFileSystem().CreateFolders(outFolder); error != 0) {
      err << Where(outPath, 0)
          << Fill(Tr("cannot write the game file: cannot make the folder {1} ({2})"),
                  {outFolder, Reason(error)})
          << '\n';
      return 1;
    }
  }
  if (!game.Store(outPath)) {
    err << Where(outPath, 0) << Tr("cannot write the game file") << '\n';
    return 1;
  }
  out << Where(outPath, 0) << PackedSummary(game) << '\n';
  // Warnings come after the file is written and do not change the exit code: the game is packed
  // either way.
  if (const size_t warnings = GameLint(game, source).Warnings().size(); warnings > 0) {
    err << Where(sourcePath, 0)
        << Fill(Tr("note: {1} warnings; `zunta-tool game check {2}` lists them"),
                {std::to_string(warnings), sourcePath})
        << '\n';
  }
  return 0;
}

// Notes on what the source form leaves out go to err, so out carries the source alone and can be
// redirected into a file. They do not make the command fail.
int Dump(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return Usage(err);
  const std::string& path = args[0];
  ZUNTAGame game;
  GameFileError error;
  if (!game.Read(path, error)) {
    err << Where(path, 0) << error.Reason << '\n';
    return 1;
  }
  const auto& texts = game.Texts();
  if (texts.size() > static_cast<size_t>(ZUNTAGame::kTextCount)) {
    // Tells how many texts are dropped: a file with two more than kTextCount gives 2.
    err << Where(path, 0)
        << Fill(Tr("note: the file holds {1} texts beyond the ten that the source form keeps"),
                {std::to_string(texts.size() - static_cast<size_t>(ZUNTAGame::kTextCount))})
        << '\n';
  }
  if (!texts.empty() && !texts[0].empty()) {
    err << Where(path, 0)
        << Tr("note: the file's unused text 0 is not empty; the source form leaves it out") << '\n';
  }
  out << GameSource::PrintSource(game);
  return 0;
}

// What a listing problem of ListingProblems is called.
const char* SkipText(LibrarySkip skip) {
  switch (skip) {
    case LibrarySkip::NoTasks:
      return "no definitions";
    case LibrarySkip::NoId:
      return "no ID";
    case LibrarySkip::NoSubtitle:
      return "no subtitle";
    default:
      // NoteText words the other kinds itself and comes here for just the three above.
      return "not listed";
  }
}

// Problems of one game file, as the library scan would judge it, then its warnings.
int CheckGameFile(const std::string& path, CheckContext& context, std::ostream& out) {
  ZUNTAGame game;
  GameFileError error;
  if (!game.Read(path, error)) {
    out << Where(path, 0) << error.Reason << '\n';
    return 1;
  }
  const std::vector<LibrarySkip> problems = ListingProblems(game);
  for (const LibrarySkip problem : problems) out << Where(path, 0) << SkipText(problem) << '\n';
  // A game that would not be listed ends here with 1 and is not linted. Warnings found below leave
  // the result at 0; Check weighs them under --strict.
  if (!problems.empty()) return 1;
  const int warnings = LintGameFile(path, game, context, out);
  out << Where(path, 0) << "ok, " << game.Count() << " definitions, \"" << game.Subtitle() << "\""
      << WarningsNote(warnings) << "\n";
  return 0;
}

std::string NoteText(const std::string& dataFolder, const LibraryNote& note) {
  // Faults inside a game are reported against its game file, those of the entry itself against
  // note.Folder.
  const std::string file = WithTrailingSeparator(note.Folder) + std::string(kGameFileName);
  switch (note.Skip) {
    case LibrarySkip::NotAFolder:
      return note.Folder + ": skipped: a file, not a game folder";
    case LibrarySkip::NoGameFile:
      return note.Folder + ": skipped: no index.vlk (" + note.Detail + ")";
    case LibrarySkip::Unreadable:
      return file + ": skipped: " + note.Detail;
    case LibrarySkip::NoTasks:
    case LibrarySkip::NoId:
    case LibrarySkip::NoSubtitle:
      return file + ": skipped: " + SkipText(note.Skip);
    case LibrarySkip::DuplicateSubtitle:
      return file + ": skipped: duplicate subtitle of folder " + note.Detail;
    case LibrarySkip::Shadowed:
      // Here Detail is the name of the earlier entry, so the data folder goes before it; in other
      // cases it is a reason, or a folder printed as it stands.
      return note.Folder + ": never looked at: shadowed by " + dataFolder + note.Detail +
             ", an earlier entry with the same number";
    case LibrarySkip::BadName:
      return note.Folder + ": never looked at: the name does not begin with a number 001 to 999";
  }
  // The switch has no default, so a compiler can warn when a new LibrarySkip has no text; a value
  // without a case ends up here.
  return note.Folder + ": skipped";
}

int CheckDataFolder(const std::string& path, CheckContext& context, std::ostream& out) {
  const std::string dataFolder = WithTrailingSeparator(path);
  ZUNTAGame game;
  std::vector<GameEntry> list;
  std::vector<LibraryNote> skipped;
  const int count = ScanGameLibrary(dataFolder, game, list, {}, skipped);
  // Skipped entries are printed before the count is judged, so a folder without a usable game
  // still shows why each entry fell out.
  for (const LibraryNote& note : skipped) out << NoteText(dataFolder, note) << '\n';
  const int warnings = LintLibrary(list, context, out);
  // Zero usable games is a failure even when nothing was skipped, as in an empty folder.
  if (count == 0) {
    out << Where(path, 0) << "no usable game; the program would stop at start-up\n";
    return 1;
  }
  out << Where(path, 0) << count << (count == 1 ? " game" : " games") << " listed"
      << WarningsNote(warnings) << "\n";
  // One skipped entry is enough for 1: with three games listed and one skipped, the line above
  // says "3 games listed" and the command still fails.
  return skipped.empty() ? 0 : 1;
}

int Check(const Args& args, std::ostream& out, std::ostream& err) {
  // One context serves all the paths: it carries the options that ReadCheckWords finds and the
  // count of warnings tested after the loop.
  CheckContext context;
  std::vector<std::string> paths;
  if (!ReadCheckWords(args, context, paths)) return Usage(err);
  // A missing --data folder makes the result 1 from the start, but the paths are still checked.
  int result = ReportMissingDataFolders(context, out);
  for (const std::string& path : paths) {
    const EntryKind kind = KindOf(path);
    int one = 0;
    if (kind == EntryKind::kMissing) {
      out << Where(path, 0) << "no such file or folder\n";
      one = 1;
    } else if (kind == EntryKind::kFolder) {
      // A folder is tried from the most definite kind to the least: one that holds a game file is
      // a game, then one of sources, and whatever remains is judged as a data folder. Changing the
      // order would let a game folder be scanned as a library.
      const std::string gameFile = WithTrailingSeparator(path) + std::string(kGameFileName);
      if (KindOf(gameFile) == EntryKind::kFile) {
        one = CheckGameFile(gameFile, context, out);
      } else if (IsSourceFolder(path)) {
        one = CheckSourceFolder(path, context, out);
      } else {
        one = CheckDataFolder(path, context, out);
      }
    } else if (LooksLikeGameFile(path)) {
      one = CheckGameFile(path, context, out);
    } else {
      // A file that does not look like a game file is read as a source, so its faults are reported
      // as those of a source.
      one = CheckSourceFile(path, context, out);
    }
    // One failing path settles the exit code, but the loop goes on so that later paths get their
    // reports too.
    if (one != 0) result = 1;
  }
  // Tested after the loop, so a warning from one path counts even if the others gave none.
  if (context.Strict && context.Warnings > 0) result = 1;
  return result;
}

// The answer to the question whether a new version replaces the listed game: the option given,
// else a line of the standard input (a terminal's user, or a script's "y"); none is no.
class ReplaceAnswer {
 public:
  // Ask leaves the choice to the input; the other two settle it without a question and without
  // reading a line.
  enum class Given { Ask, Replace, Keep };

  // Keeps references to both streams, which must outlive the object.
  ReplaceAnswer(Given given, std::istream& in, std::ostream& err)
      : given_(given), in_(in), err_(err) {}

  // PublishGame calls this with the game already listed and the one that would take its place;
  // true means replace.
  bool operator()(const GameEntry& listed, const GameEntry& incoming) {
    if (given_ != Given::Ask) return given_ == Given::Replace;
    // The question ends without a line break, so it is flushed to be on screen before getline
    // waits.
    err_ << VisibleText(Fill(Tr("Replace the game \"{1}\" ({2}) with the new version \"{3}\"? "
                                "[y/N] "),
                             {listed.Subtitle, listed.Folder, incoming.Subtitle}))
         << std::flush;
    std::string answer;
    // End of input counts as no, so a script that gives no answer leaves the listed game alone.
    // The line break finishes the line of the question.
    if (!std::getline(in_, answer)) {
      err_ << '\n';
      return false;
    }
    const std::string word = Trimmed(answer);
    // The English words are accepted in every language, next to the translated ones. The match is
    // exact: "yEs" or "yes please" means no.
    for (const char* yes : {"y", "Y", "yes", "Yes", "YES", Tr("y"), Tr("yes")}) {
      if (word == yes) return true;
    }
    return false;
  }

 private:
  static std::string Trimmed(const std::string& text) {
    // A '\r' is cut as well, because a line with Windows line ends keeps it where the stream does
    // not translate them: " y\r" has first 1 and last 1, which leaves "y".
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  }

  const Given given_;
  std::istream& in_;
  std::ostream& err_;
};

// What PublishGame did, in the user's words: the core's own Russian texts translate these.
std::string PublicationText(const GamePublication& done, const std::string& file) {
  // Turns each outcome into one message. Which fields of done are used depends on the case: Game
  // for the game as published, Other for a game that stood in the way or was kept, Error for a
  // system error.
  switch (done.Problem) {
    case PublishProblem::None:
      // Success has three forms, asked in this order: already there, replaced, and, when neither
      // flag is set, newly added.
      if (done.Unchanged) {
        return Fill(Tr("the game \"{1}\" is in {2} already"),
                    {done.Game.Subtitle, done.Game.Folder});
      }
      if (done.Replaced) {
        return Fill(Tr("the game \"{1}\" in {2} was replaced with the new version"),
                    {done.Game.Subtitle, done.Game.Folder});
      }
      return Fill(Tr("the game \"{1}\" was added as {2}"), {done.Game.Subtitle, done.Game.Folder});
    case PublishProblem::Missing:
      return Fill(Tr("{1}: no such file"), {file});
    case PublishProblem::Unreadable:
      // An Error of 0 means that the system reported no fault, so the contents are blamed instead.
      return done.Error != 0
                 ? Fill(Tr("{1}: cannot be read ({2})"), {file, Reason(done.Error)})
                 : Fill(Tr("{1}: not a ZUNTA game file: damaged, or a file of another kind"),
                        {file});
    case PublishProblem::NotListable:
      // Any Skip other than NoTasks and NoId is told as a missing subtitle.
      return Fill(done.Skip == LibrarySkip::NoTasks ? Tr("{1}: the game has no definitions")
                  : done.Skip == LibrarySkip::NoId  ? Tr("{1}: the game has no ID")
                                                    : Tr("{1}: the game has no subtitle"),
                  {file});
    case PublishProblem::SubtitleTaken:
      return Fill(Tr("another game of the library has the subtitle \"{1}\" ({2})"),
                  {done.Other.Subtitle, done.Other.Folder});
    case PublishProblem::Declined:
      return Fill(Tr("the game \"{1}\" is kept as it was"), {done.Other.Subtitle});
    case PublishProblem::NoFreeNumber:
      return Tr("the library has no free number for a new game");
    case PublishProblem::CannotWrite:
      return Fill(Tr("the library could not be written: {1}"), {Reason(done.Error)});
  }
  // Reached for a Problem without a case above, and falls back to the core's own text.
  return done.Text;
}

int Publish(const Args& args, std::ostream& out, std::ostream& err) {
  ReplaceAnswer::Given given = ReplaceAnswer::Given::Ask;
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    if (arg == "--replace" || arg == "--keep") {
      // A second of these options is bad usage, even the same one twice, because given is then no
      // longer Ask.
      if (given != ReplaceAnswer::Given::Ask) return Usage(err);
      given = arg == "--replace" ? ReplaceAnswer::Given::Replace : ReplaceAnswer::Given::Keep;
    } else if (!arg.empty() && arg.front() == '-') {
      return Usage(err);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return Usage(err);
  // The user names the class folder; PublishGame is handed the library folder below it, with its
  // trailing separator.
  const std::string library =
      WithTrailingSeparator(paths[1]) + std::string(kDataFolderName) + kFolderSeparator;
  // The question goes to err, which keeps out free for the final message.
  ReplaceAnswer answer(given, std::cin, err);
  ZUNTAGame scratch;
  const GamePublication done = PublishGame(
      paths[0], library,
      [&](const GameEntry& listed, const GameEntry& incoming) { return answer(listed, incoming); },
      scratch);
  const std::string text = VisibleText(PublicationText(done, paths[0]));
  // The same text goes to err with 1 or to out with 0, depending on the outcome.
  if (!done.Ok()) {
    err << "zunta-tool: " << text << '\n';
    return 1;
  }
  out << text << '\n';
  return 0;
}

}  // namespace

int RunGameCommand(const Args& args, std::ostream& out, std::ostream& err) {
  // Help is looked for before the command, so "pack a.txt --help" prints the usage and packs
  // nothing. It goes to out with 0, unlike bad usage.
  if (WantsHelp(args)) {
    out << Tr(kGameUsage);
    return 0;
  }
  // Has to come before args[0] and begin() + 1, which both need at least one word.
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];
  const Args rest(args.begin() + 1, args.end());
  if (command == "pack") return Pack(rest, out, err);
  if (command == "dump") return Dump(rest, out, err);
  if (command == "check") return Check(rest, out, err);
  if (command == "publish") return Publish(rest, out, err);
  // An unknown command name is bad usage, like a missing one.
  return Usage(err);
}

}  // namespace zunta::tool
