// The players and results commands: list and change the two store files from the command line.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "argument_checks.h"
#include "commands.h"
#include "core/files/file_system.h"
#include "core/files/folder_path.h"
#include "core/files/platform_file_system.h"
#include "core/game/game_library.h"
#include "core/players/class_files.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/report/csv_text.h"
#include "core/report/report_numbers.h"
#include "core/report/report_output.h"
#include "core/report/report_texts.h"
#include "core/store/store_layout.h"
#include "core/store/tagged_value_reader.h"
#include "core/text/little_endian.h"
#include "core/text/text_order.h"
#include "core/text/time_text.h"
#include "core/text/visible_text.h"
#include "tool_text.h"

namespace zunta::tool {

namespace {

// N_ marks the text for translation and leaves it in English here; Tr looks up the translation
// when the text is printed, in Usage or in the help branch of the command.
constexpr const char* kPlayersUsage = N_(
    "usage:\n"
    "  zunta-tool players list FILE\n"
    "      print the last used pseudonym and the pseudonyms of the players file, in its order\n"
    "  zunta-tool players add FILE NICK\n"
    "      add a pseudonym; makes the file when it is missing; exit 1 if it is there already\n"
    "  zunta-tool players remove FILE|FOLDER NICK\n"
    "      remove a pupil: the pseudonym from the players file FILE (or FOLDER/vusers.ctr), and\n"
    "      every result and every play of it from vgames.ctr and vplays.csv beside it; exit 1 if\n"
    "      none of them holds it\n"
    "  zunta-tool players rename FOLDER OLD NEW\n"
    "      rename a pupil in the players file, the results and the log of plays of FOLDER;\n"
    "      exit 1 if NEW is taken or nobody is called OLD\n");

constexpr const char* kResultsUsage =
    N_("usage:\n"
       "  zunta-tool results list FILE [--csv [--separator ;|,|tab] | --csv-plain] [--data DIR]\n"
       "      print the records of the results file: pseudonym, game identifier, best and average\n"
       "      time, grade of the best play, won plays; --data DIR adds each game's subtitle from\n"
       "      the game library in DIR (the program's Data folder)\n"
       "      --csv is for a spreadsheet on a Russian desktop (byte order mark, ';', Russian\n"
       "      heads, seconds with a decimal comma); --csv-plain keeps the form for scripts (',',\n"
       "      exact hundredths)\n"
       "  zunta-tool results add FILE NICK GAME-ID HUNDREDTHS GRADE\n"
       "      record a won play as the program does; makes the file when it is missing\n"
       "      HUNDREDTHS  the play's time in whole hundredths of a second, 0 or more\n"
       "                  (6543 is 1:05,43)\n"
       "      GRADE       the play's grade, 2 to 6 (6 the best)\n");

// The {1} stands for the archive folder's name. RunClassCommand fills it in before printing, so
// this text must not go through Usage, which translates but fills nothing.
constexpr const char* kClassUsage =
    N_("usage:\n"
       "  zunta-tool class archive FOLDER\n"
       "      end a term: move vusers.ctr, vgames.ctr and vplays.csv of FOLDER into\n"
       "      FOLDER/{1}/DATE/ and leave an empty class (the built-in pseudonym only)\n");

// The head of the subtitle column in the spreadsheet form, beside the report's own heads.
constexpr std::string_view kSubtitleHead = "Название игры";

// How `results list` writes the records.
enum class ListForm { Table, Csv, PlainCsv };

// Whole hundredths: 6543 is 65.43 seconds, so 1:05,43. The upper bound keeps the argument within
// 32 bits.
constexpr NumberArgument kHundredths = {
    "HUNDREDTHS", 0, INT32_MAX,
    N_("the play's time in whole hundredths of a second, 0 or more (6543 is 1:05,43)")};
// ResultsAdd narrows the grade to int32_t and relies on these bounds for that.
constexpr NumberArgument kGrade = {"GRADE", 2, 6, N_("a grade is 2, 3, 4, 5 or 6 (6 the best)")};

// Exit code 2 means the command line was wrong and 1 that the command itself failed. Help that was
// asked for goes to the normal output instead, with code 0.
int Usage(const char* usage, std::ostream& err) {
  err << Tr(usage);
  return 2;
}

// A wrong argument: what is wrong with it, and where the usage is.
int BadArgument(const std::string& problem, const char* group, std::ostream& err) {
  // The group is the command word for the hint: "results" gives "zunta-tool results --help".
  err << "zunta-tool: " << problem << "\n"
      << Fill(Tr("(zunta-tool {1} --help shows the usage)"), {group}) << "\n";
  return 2;
}

// Which of the two store files a command expects. WrongKind and ReportStoreError use it to choose
// their wording.
enum class StoreKind { Players, Results };

// A file that is not of the kind a command wants, by its first bytes: the one kind's list where
// the other's should be, or no store file at all. Nullopt for a file of the right kind, however
// damaged, and for one that cannot be read.
std::optional<std::string> WrongKind(const std::string& path, StoreKind wanted) {
  // The bytes are read directly, not through the store classes, because this runs after a store
  // class has already reported an error for the same path.
  const OpenResult opened = PlatformFileSystem().Open(path, OpenMode::kReadUnlocked);
  if (!opened.file) return std::nullopt;
  // Long enough for everything before the list plus the two bytes of the list's type tag, so one
  // read serves both checks below.
  std::string head(store_layout::kListOffset + 2, '\0');
  size_t done = 0;
  const int error = opened.file->ReadAt(0, head.data(), head.size(), done);
  opened.file->Close();
  if (error != 0) return std::nullopt;
  // A short file fills only part of the buffer. Cutting it to what was read keeps the zero filler
  // from being taken for file content.
  head.resize(done);
  if (!store_layout::HasMagic(head)) {
    return Fill(wanted == StoreKind::Players
                    ? Tr("{1} is not a players file: it does not begin as one")
                    : Tr("{1} is not a results file: it does not begin as one"),
                {path});
  }
  // The file begins as a store but ends before the tag, so its kind is unknown and the caller
  // prints the store's own error.
  if (head.size() < store_layout::kListOffset + 2) return std::nullopt;
  // The tag is a 16-bit little-endian number. Loading it byte order and all through the helper
  // also avoids reading an unaligned address.
  const auto tag =
      static_cast<ValueTag>(little_endian::Load<uint16_t>(head.data() + store_layout::kListOffset));
  const StoreKind other = wanted == StoreKind::Players ? StoreKind::Results : StoreKind::Players;
  // The players file holds a list of texts, the results file a list of records.
  const ValueTag otherTag =
      other == StoreKind::Players ? ValueTag::kTextArray : ValueTag::kValueArray;
  // Only the other kind's tag proves a mix-up. The right tag or an unknown one yields no note, so
  // a damaged file is still reported as damaged.
  if (tag != otherTag) return std::nullopt;
  return Fill(other == StoreKind::Players ? Tr("{1} is a players file, not a results file")
                                          : Tr("{1} is a results file, not a players file"),
              {path});
}

// Prints one message and returns 1, so callers can return its result directly. The kind is the one
// the command wanted, not the one found.
int ReportStoreError(const StoreError& error, const std::string& path, StoreKind kind,
                     std::ostream& err) {
  // Only these two errors can come from naming the wrong file, so only they are worth a second
  // look at its first bytes. Without a note the general message follows.
  if (error.number == StoreError::kInvalidFile || error.number == StoreError::kCannotRead) {
    if (const std::optional<std::string> note = WrongKind(path, kind)) {
      err << "zunta-tool: " << *note << '\n';
      return 1;
    }
  }
  err << "zunta-tool: "
      << Fill(Tr("error {1}: {2} ({3})"),
              {std::to_string(error.number), error.description, error.source})
      << '\n';
  return 1;
}

// Read-only commands must not make the file that a mistyped path names, as opening a store does.
bool ReportMissing(const std::string& path, std::ostream& err) {
  // True only when the path was inspected and found missing. If the inspection itself fails the
  // answer is false, and the caller's attempt to open the store reports the real error.
  FileFacts facts;
  if (PlatformFileSystem().Inspect(path, facts) != 0 || facts.kind != EntryKind::kMissing) {
    return false;
  }
  err << "zunta-tool: " << Fill(Tr("{1}: no such file"), {path}) << '\n';
  return true;
}

// The store's currency time in hundredths, exactly: "450", "450.25".
std::string Hundredths(Currency time) {
  const int64_t raw = time.Raw();
  // The negation is done on the unsigned value, because negating the smallest int64_t as a signed
  // number would overflow.
  const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  const auto scale = static_cast<uint64_t>(Currency::kScale);
  // The sign is written separately, since a value such as -0.5 has the whole part 0 and would
  // otherwise lose it.
  std::string text = (raw < 0 ? "-" : "") + std::to_string(magnitude / scale);
  uint64_t fraction = magnitude % scale;
  if (fraction != 0) {
    // Adding the scale and dropping the leading 1 keeps the zeros in front. With a scale of 10000,
    // a fraction of 500 becomes 10500, then "0500", and "05" after trimming. The fraction is not
    // zero here, so the trimming loop stops at a digit.
    std::string digits = std::to_string(fraction + scale).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

// The time as the program shows it: rounded to whole hundredths, halves to even, in the 32-bit
// range of the statistics dialog.
std::string ShownTime(Currency time) {
  // WriteCsv rounds with the same ShownHundredths, so the table and the spreadsheet agree on every
  // time.
  return TimeText(ShownHundredths(time));
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled. Control
// characters become U+FFFD; the texts stay otherwise as they are, for scripts (the spreadsheet
// form guards against formulas).
std::string CsvField(std::string_view raw) {
  const std::string text = VisibleText(raw);
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return text;
  // For example, the field a"b,c is written as "a""b,c".
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Counts characters, not bytes: a UTF-8 continuation byte has the top bits 10 and is skipped.
// "Игра" takes 8 bytes but counts as 4, so Cyrillic columns line up.
size_t DisplayWidth(std::string_view utf8) {
  size_t width = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  }
  return width;
}

// Takes two passes, because the first row cannot be padded until the widest cell of each column is
// known.
void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length. The list of widths grows to the longest row and does not shrink
    // again for a shorter one.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // Pads to the column's width plus a gap of two: a cell of 2 characters in a column of 4 gets
      // 4 spaces. The width is the maximum over these same cells, so the subtraction cannot go
      // below zero. The last cell gets no padding, which avoids trailing blanks.
      if (i + 1 < row.size()) line += std::string(widths[i] - DisplayWidth(row[i]) + 2, ' ');
    }
    out << line << '\n';
  }
}

// The cells of a table as a terminal may be given them: no control character reaches it.
std::vector<std::string> VisibleRow(std::initializer_list<std::string> cells) {
  std::vector<std::string> row;
  for (const std::string& cell : cells) row.push_back(VisibleText(cell));
  return row;
}

// The subtitles of the games of a data folder by their identifiers, matched as the results file
// matches them: without regard to letter case.
class Subtitles {
 public:
  // False, with a message, when the folder is missing or holds no listed game.
  bool Load(const std::string& folder, std::ostream& err) {
    // A missing folder is a successful inspection with its own kind, so it gets its own message; a
    // failed inspection and a path that is not a folder share the next one.
    FileFacts facts;
    const int error = PlatformFileSystem().Inspect(folder, facts);
    if (error == 0 && facts.kind == EntryKind::kMissing) {
      err << "zunta-tool: " << Fill(Tr("{1}: no such folder"), {folder}) << '\n';
      return false;
    }
    if (error != 0 || facts.kind != EntryKind::kFolder) {
      err << "zunta-tool: " << Fill(Tr("{1}: not a folder that can be read"), {folder}) << '\n';
      return false;
    }
    ZUNTAGame game;
    std::vector<GameEntry> list;
    // The scan gives the number of usable games. Zero is treated as an error, since a column of
    // empty subtitles would hide a wrongly chosen folder.
    if (ScanGameLibrary(WithTrailingSeparator(folder), game, list, {}) == 0) {
      err << "zunta-tool: "
          << Fill(Tr("{1}: no usable game in this data folder (zunta-tool game check {1} says "
                     "why)"),
                  {folder})
          << '\n';
      return false;
    }
    // Games are taken from index 1, so entry 0 stays out of the map. When two identifiers differ
    // only in case, emplace keeps the subtitle of the first.
    for (size_t i = 1; i < list.size(); ++i) byId_.emplace(TextKey(list[i].ID), list[i].Subtitle);
    return true;
  }

  // The subtitle of the game, or "" when the library has no game with this identifier.
  std::string Of(const std::string& id) const {
    // The lookup must fold the identifier with the same TextKey as Load did, or records written in
    // another letter case would find nothing.
    const auto found = byId_.find(TextKey(id));
    return found == byId_.end() ? std::string() : found->second;
  }

 private:
  // Folded identifier to subtitle; empty until Load has succeeded.
  std::unordered_map<std::string, std::string> byId_;
};

// Expects users to be initialised already. The list is fetched before anything is printed, so a
// read error leaves the normal output empty.
int ListPlayers(LRNUsers& users, std::ostream& out, std::ostream& err) {
  const auto list = users.UsersGet();
  if (!list.Ok()) return ReportStoreError(list.Error(), users.Path(), StoreKind::Players, err);
  out << Tr("current: ") << VisibleText(users.Current()) << '\n';
  for (const std::string& nick : list.Value()) out << VisibleText(nick) << '\n';
  return 0;
}

// The separator matters only for ListForm::Csv. Without a data folder the output has no subtitle
// column at all, rather than an empty one.
struct ListOptions {
  ListForm form = ListForm::Table;
  char separator = ';';
  std::optional<std::string> dataFolder;
};

// The options after FILE, or a message that names the word that is wrong.
std::optional<ListOptions> ParseListOptions(const Args& words, std::string& problem) {
  // The words are read from left to right and each is judged by what came before it, so the order
  // of the options matters.
  ListOptions options;
  bool formGiven = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Guards each look at the following word, which would be past the end for the last option.
    const bool hasValue = i + 1 < words.size();
    // Also refuses the same form given twice, and must stand before the branch that sets the form.
    if ((word == "--csv" || word == "--csv-plain") && formGiven) {
      problem = Tr("give one of --csv and --csv-plain, once");
      return std::nullopt;
    }
    if (word == "--csv" || word == "--csv-plain") {
      options.form = word == "--csv" ? ListForm::Csv : ListForm::PlainCsv;
      formGiven = true;
    } else if (word == "--separator" && options.form != ListForm::Csv) {
      // The form is still Table until --csv has been read, so "--separator , --csv" is refused and
      // "--csv --separator ," is accepted.
      problem = Tr("--separator goes with --csv");
      return std::nullopt;
    } else if (word == "--separator" && hasValue &&
               (words[i + 1] == ";" || words[i + 1] == "," || words[i + 1] == "tab")) {
      // Steps onto the value, so the loop does not take it for an option of its own afterwards.
      ++i;
      options.separator = words[i] == "tab" ? '\t' : words[i][0];
    } else if (word == "--separator") {
      // Reached when the value is missing as well as when it is not one of the three.
      problem = Tr("--separator takes ;, , or tab");
      return std::nullopt;
    } else if (word == "--data" && hasValue) {
      // The next word is taken as the folder whatever it looks like. When --data is repeated, the
      // last folder counts.
      options.dataFolder = words[++i];
    } else if (word == "--data") {
      problem = Tr("--data needs the data folder after it");
      return std::nullopt;
    } else {
      problem = Fill(Tr("unknown option \"{1}\""), {word});
      return std::nullopt;
    }
  }
  return options;
}

// A walk over the records as the results file holds them, streamed: nothing is kept.
using RecordWalk =
    std::function<StoreResult<bool>(const std::function<void(const ResultRecord&)>&)>;

// The tool's output as a sink for the CSV writer, which sends it a piece at a time.
class StreamSink final : public TextSink {
 public:
  // Keeps a reference, so the stream must outlive the sink.
  explicit StreamSink(std::ostream& out) : out_(out) {}
  void Write(std::string_view text) override { out_ << text; }

 private:
  std::ostream& out_;
};

StoreResult<bool> WriteCsv(const RecordWalk& walk, const Subtitles* subtitles, char separator,
                           std::ostream& out) {
  // The sink is declared before the writer that points to it, so it is destroyed after it.
  StreamSink sink(out);
  CsvText csv(separator, &sink);
  const auto unit = [](std::string_view head) {
    return std::string(head) + std::string(report_texts::kSecondsUnit);
  };
  csv.Text(report_texts::kPupil).Text(report_texts::kGame);
  // The heads and the rows test the same pointer. If one of them wrote the subtitle without the
  // other, every later column would shift.
  if (subtitles != nullptr) csv.Text(kSubtitleHead);
  csv.Text(unit(report_texts::kBest)).Text(unit(report_texts::kAverageTime));
  csv.Text(report_texts::kGrade).Text(report_texts::kWins).EndRow();
  const auto walked = walk([&](const ResultRecord& record) {
    csv.Text(record.Nick).Text(record.Game);
    if (subtitles != nullptr) csv.Text(subtitles->Of(record.Game));
    csv.Seconds(ShownHundredths(record.Best)).Seconds(ShownHundredths(record.Average));
    csv.Number(record.Result).Number(record.Wins).EndRow();
  });
  // Runs before the result of the walk is returned, even when the walk failed, so the text is
  // completed in both cases and the caller still gets the error.
  csv.Finish();
  return walked;
}

StoreResult<bool> WritePlainCsv(const RecordWalk& walk, const Subtitles* subtitles,
                                std::ostream& out) {
  // These heads do not go through Tr: scripts find the same names whatever the user's language is.
  out << (subtitles != nullptr ? "pseudonym,game,subtitle,best,average,grade,wins\r\n"
                               : "pseudonym,game,best,average,grade,wins\r\n");
  return walk([&](const ResultRecord& record) {
    out << CsvField(record.Nick) << ',' << CsvField(record.Game) << ',';
    if (subtitles != nullptr) out << CsvField(subtitles->Of(record.Game)) << ',';
    // Times go out unrounded through Hundredths, so 450.25 stays "450.25". Digits, a point and a
    // minus sign need no quoting.
    out << Hundredths(record.Best) << ',' << Hundredths(record.Average) << ',' << record.Result
        << ',' << record.Wins << "\r\n";
  });
}

StoreResult<bool> WriteTable(const RecordWalk& walk, const Subtitles* subtitles,
                             std::ostream& out) {
  // The first row holds the heads, so they count towards the column widths like any record.
  std::vector<std::vector<std::string>> rows;
  rows.push_back({Tr("pseudonym"), Tr("game")});
  if (subtitles != nullptr) rows.back().push_back(Tr("subtitle"));
  for (const char* column : {Tr("best"), Tr("average"), Tr("grade"), Tr("wins")}) {
    rows.back().push_back(column);
  }
  const auto walked = walk([&](const ResultRecord& record) {
    rows.push_back(VisibleRow({record.Nick, record.Game}));
    if (subtitles != nullptr) rows.back().push_back(VisibleText(subtitles->Of(record.Game)));
    for (std::string cell : {ShownTime(record.Best), ShownTime(record.Average),
                             std::to_string(record.Result), std::to_string(record.Wins)}) {
      rows.back().push_back(std::move(cell));
    }
  });
  // A walk that failed midway prints no table, whereas the two CSV forms have by then written the
  // rows read before the failure.
  if (walked.Ok()) PrintTable(rows, out);
  return walked;
}

// The arguments, the presence of the file and the data folder are all checked before the store is
// opened, so those mistakes produce no output besides the message.
int ResultsList(const Args& args, const StoreWait& wait, std::ostream& out, std::ostream& err) {
  // args[0] is the word "list" and args[1] the file; the options start at args[2].
  if (args.size() < 2) return Usage(kResultsUsage, err);
  const std::string& path = args[1];
  std::string problem;
  const std::optional<ListOptions> options =
      ParseListOptions(Args(args.begin() + 2, args.end()), problem);
  if (!options) return BadArgument(problem, "results", err);
  if (ReportMissing(path, err)) return 1;
  std::optional<Subtitles> subtitles;
  if (options->dataFolder) {
    subtitles.emplace();
    // Load has already written its message, so only the exit code is left to give.
    if (!subtitles->Load(*options->dataFolder, err)) return 1;
  }
  LRNSesss results;
  results.SetPath(path);
  // The wait is set before Init, which is the first call here that opens the file and may find it
  // locked.
  results.SetLockWait(ToolLockWait(wait, path, err));
  if (const auto ready = results.Init(); !ready.Ok()) {
    return ReportStoreError(ready.Error(), path, StoreKind::Results, err);
  }
  // Null means no subtitle column. The pointer leads into the local optional, which lives until
  // the function returns.
  const Subtitles* const shown = subtitles ? &*subtitles : nullptr;
  const RecordWalk walk = [&](const std::function<void(const ResultRecord&)>& visit) {
    return results.RecordsVisit(visit);
  };
  // The spreadsheet forms go out as the file is read; the table needs every width first.
  const StoreResult<bool> listed =
      options->form == ListForm::Csv        ? WriteCsv(walk, shown, options->separator, out)
      : options->form == ListForm::PlainCsv ? WritePlainCsv(walk, shown, out)
                                            : WriteTable(walk, shown, out);
  // In the CSV forms some rows may already be on the normal output, so a script has to check the
  // exit code before it relies on the list.
  if (!listed.Ok()) return ReportStoreError(listed.Error(), path, StoreKind::Results, err);
  return 0;
}

int ResultsAdd(const Args& args, const StoreWait& wait, std::ostream& out, std::ostream& err) {
  // The verb and its five arguments; none of them is optional.
  if (args.size() != 6) return Usage(kResultsUsage, err);
  const std::string& path = args[1];
  const std::string& nick = args[2];
  const std::string& game = args[3];
  // The pairs hold pointers to the two words, and the message names the first one that cannot be
  // stored. This comes before Init, so a refused word does not create a file.
  for (const auto& [name, text] : {std::pair{"NICK", &nick}, std::pair{"GAME-ID", &game}}) {
    if (const auto problem = StoredTextProblem(name, *text)) {
      return BadArgument(*problem, "results", err);
    }
  }
  std::string problem;
  const std::optional<int64_t> hundredths = ReadNumber(kHundredths, args[4], problem);
  if (!hundredths) return BadArgument(problem, "results", err);
  const std::optional<int64_t> grade = ReadNumber(kGrade, args[5], problem);
  if (!grade) return BadArgument(problem, "results", err);

  LRNSesss results;
  results.SetPath(path);
  results.SetLockWait(ToolLockWait(wait, path, err));
  // There is no check for a missing file here, unlike in ResultsList: making it is part of what
  // add promises.
  if (const auto ready = results.Init(); !ready.Ok()) {
    return ReportStoreError(ready.Error(), path, StoreKind::Results, err);
  }
  bool isBest = false;
  // The store keeps times as a count of hundredths, so 6543 goes in as the whole amount 6543, not
  // as 65.43. The table then shows it as 1:05,43 and --csv-plain as 6543.
  const auto added = results.GameAdd(nick, game, Currency::FromWhole(*hundredths),
                                     static_cast<int32_t>(*grade), isBest);
  if (!added.Ok()) return ReportStoreError(added.Error(), path, StoreKind::Results, err);
  if (isBest) out << Tr("best") << '\n';
  return 0;
}

// The words of a pupil's change in the user's language: the core's own Russian texts are the
// translations of these.
std::string PupilChangeText(const PupilChange& change, std::string_view from, std::string_view to) {
  // There is no default case, so a compiler can warn when a new PupilProblem is not handled. A
  // value outside the list falls through to the text that the change itself carries.
  switch (change.Problem) {
    case PupilProblem::None:
      // An empty new name marks a removal; RemovePupil passes one for this purpose.
      return to.empty() ? Fill(Tr("removed \"{1}\" with their results"), {from})
                        : Fill(Tr("renamed \"{1}\" to \"{2}\""), {from, to});
    case PupilProblem::EmptyName:
      return Tr("the pseudonym is empty");
    case PupilProblem::BuiltIn:
      return Fill(
          Tr("the built-in pseudonym \"{1}\" cannot be removed, renamed or given to a pupil"),
          {LRNUsers::kBuiltIn});
    case PupilProblem::UnstorableName:
      return change.Detail;
    case PupilProblem::NotFound:
      return Fill(Tr("nobody is called \"{1}\": not in the players file, the results or the log"),
                  {from});
    case PupilProblem::NameTaken:
      // Giving a pupil the name they already have also counts as taken, but calling that somebody
      // else's name would mislead.
      return to == from ? Fill(Tr("the new pseudonym \"{1}\" is the old one"), {to})
                        : Fill(Tr("the pseudonym \"{1}\" exists already: choose another"), {to});
    case PupilProblem::StoreFailed:
      return Fill(Tr("{1} could not be changed: {2}"), {change.FailedFile, change.Detail});
  }
  return change.Text;
}

// The pseudonyms as the class's files take them: trimmed of blanks at both ends.
std::string Trimmed(std::string_view text) {
  // Only the space character is trimmed; tabs stay. In "  Anna B " the first other character is at
  // 2 and the last at 7, so 6 characters remain: "Anna B". A text of blanks alone gives an empty
  // string.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Only reports: the change was made, or refused, by the call whose result is passed in. Success
// goes to the normal output, a problem to the error output with exit code 1.
int ChangePupil(const PupilChange& change, std::string_view from, std::string_view to,
                std::ostream& out, std::ostream& err) {
  // The names are trimmed so that the message quotes them as the files take them. Trimmed returns
  // temporaries that the views refer to; they last until the end of this statement, so the text
  // must be built within it.
  const std::string text =
      VisibleText(PupilChangeText(change, Trimmed(from), to.empty() ? to : Trimmed(to)));
  if (change.Ok()) {
    out << text << '\n';
    return 0;
  }
  err << "zunta-tool: " << text << '\n';
  return 1;
}

// The players file and its folder of `players remove`: a players file, or a folder holding one.
std::string FolderOf(const std::string& path) {
  // The separator stays at the end: "class/vusers.ctr" gives "class/", and a bare file name gives
  // "./". Both kinds of slash are recognised.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

int RemovePupil(const std::string& path, const std::string& nick, const StoreWait& wait,
                std::ostream& out, std::ostream& err) {
  FileFacts facts;
  // A path that cannot be inspected is treated as a file, so that opening it below reports the
  // error.
  const bool folder =
      PlatformFileSystem().Inspect(path, facts) == 0 && facts.kind == EntryKind::kFolder;
  ClassFiles files(folder ? path : FolderOf(path));
  // The callback gets the name of each file that has to be waited for. It holds wait and err by
  // reference, so both must outlive files.
  files.SetWaitFor(
      [&wait, &err](const std::string& file) { return ToolLockWait(wait, file, err); });
  if (!folder) {
    if (ReportMissing(path, err)) return 1;
    // A file of the other kind, or no store file, is said as what it is before anything changes.
    LRNUsers users;
    // This store is opened only as a check and is destroyed at the end of the block, before
    // RemovePupil works on the same file.
    users.SetPath(path);
    users.SetLockWait(ToolLockWait(wait, path, err));
    if (const auto ready = users.Init(); !ready.Ok()) {
      return ReportStoreError(ready.Error(), path, StoreKind::Players, err);
    }
    // The players file may have any name when it is given directly, so it is set explicitly
    // instead of being derived from the folder.
    files.SetPlayersPath(path);
  }
  return ChangePupil(files.RemovePupil(nick), nick, {}, out, err);
}

}  // namespace

int RunPlayersCommand(const Args& args, const StoreWait& wait, std::ostream& out,
                      std::ostream& err) {
  if (WantsHelp(args)) {
    out << Tr(kPlayersUsage);
    return 0;
  }
  if (args.size() < 2) return Usage(kPlayersUsage, err);
  const std::string& verb = args[0];
  const std::string& path = args[1];
  if (verb == "rename") {
    // The counts include the verb: rename, FOLDER, OLD and NEW make 4.
    if (args.size() != 4) return Usage(kPlayersUsage, err);
    ClassFiles files(path);
    files.SetWaitFor(
        [&wait, &err](const std::string& file) { return ToolLockWait(wait, file, err); });
    return ChangePupil(files.RenamePupil(args[2], args[3]), args[2], args[3], out, err);
  }
  if (verb == "remove") {
    if (args.size() != 3) return Usage(kPlayersUsage, err);
    return RemovePupil(path, args[2], wait, out, err);
  }
  // Only list and add remain here, each with its exact number of words. An unknown verb or a wrong
  // count ends before any file is touched.
  if (!(verb == "list" && args.size() == 2) && !(verb == "add" && args.size() == 3)) {
    return Usage(kPlayersUsage, err);
  }
  if (verb == "add") {
    // Checked before Init, since add may create the file and a refused pseudonym should not leave
    // an empty one behind.
    if (const auto problem = StoredTextProblem("NICK", args[2])) {
      return BadArgument(*problem, "players", err);
    }
  } else if (ReportMissing(path, err)) {
    return 1;
  }
  LRNUsers users;
  users.SetPath(path);
  users.SetLockWait(ToolLockWait(wait, path, err));
  if (const auto ready = users.Init(); !ready.Ok()) {
    return ReportStoreError(ready.Error(), path, StoreKind::Players, err);
  }
  if (verb == "list") return ListPlayers(users, out, err);

  const auto changed = users.UserAdd(args[2]);
  if (!changed.Ok()) return ReportStoreError(changed.Error(), path, StoreKind::Players, err);
  // The store worked but took nothing: a pseudonym that is already there is an ordinary refusal
  // with its own message, not a store error.
  if (!changed.Value()) {
    err << "zunta-tool: " << Tr("not added: the pseudonym exists or is built in") << '\n';
    return 1;
  }
  return 0;
}

int RunResultsCommand(const Args& args, const StoreWait& wait, std::ostream& out,
                      std::ostream& err) {
  if (WantsHelp(args)) {
    out << Tr(kResultsUsage);
    return 0;
  }
  if (args.empty()) return Usage(kResultsUsage, err);
  // The words are passed on with the verb still in front, so both functions count their arguments
  // from it.
  if (args[0] == "list") return ResultsList(args, wait, out, err);
  if (args[0] == "add") return ResultsAdd(args, wait, out, err);
  return Usage(kResultsUsage, err);
}

int RunClassCommand(const Args& args, const StoreWait& wait, std::ostream& out, std::ostream& err) {
  // Filled once for both uses below, the help and the wrong command line.
  const std::string usage = Fill(Tr(kClassUsage), {ClassFiles::kArchiveFolderName});
  if (WantsHelp(args)) {
    out << usage;
    return 0;
  }
  if (args.size() != 2 || args[0] != "archive") {
    err << usage;
    return 2;
  }
  ClassFiles files(args[1]);
  files.SetWaitFor(
      [&wait, &err](const std::string& file) { return ToolLockWait(wait, file, err); });
  const ClassArchive archive = files.Archive(std::time(nullptr));
  switch (archive.Problem) {
    // The only outcome with exit code 0.
    case ArchiveProblem::None:
      out << VisibleText(
                 Fill(Tr("the class's files are in {1}; the class starts anew"), {archive.Folder}))
          << '\n';
      return 0;
    case ArchiveProblem::NothingToArchive:
      err << "zunta-tool: " << VisibleText(Fill(Tr("{1}: no class files here"), {files.Folder()}))
          << '\n';
      return 1;
    // The old files have been moved by now, so the message names the archive folder where they can
    // be found as well as the file that could not be made.
    case ArchiveProblem::CannotRenew:
      err << "zunta-tool: "
          << VisibleText(Fill(Tr("the class's files are in {1}, but a new {2} could not be made: "
                                 "{3}"),
                              {archive.Folder, archive.FailedFile,
                               archive.Store ? archive.Store->description : ""}))
          << '\n';
      return 1;
    case ArchiveProblem::CannotMakeFolder:
      err << "zunta-tool: "
          << VisibleText(Fill(Tr("the archive's folder could not be made in {1}: {2}"),
                              {files.Folder(), FailureSource(archive.Error)}))
          << '\n';
      return 1;
    // Both cases leave the class's files in place and share one message. A store error, when there
    // is one, explains the failure better than the bare system error.
    case ArchiveProblem::StoreBusy:
    case ArchiveProblem::CannotMove:
      err << "zunta-tool: "
          << VisibleText(Fill(
                 Tr("{1} could not be moved into the archive: {2}; the class's files "
                    "stay where they were"),
                 {archive.FailedFile,
                  archive.Store ? archive.Store->description + " (" + archive.Store->source + ")"
                                : FailureSource(archive.Error)}))
          << '\n';
      return 1;
  }
  // Reached only for a value outside the listed problems, and counted as a failure.
  return 1;
}

}  // namespace zunta::tool
