// The players and results commands: list and change the two store files from the command line.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/report/csv_text.h"
#include "core/report/report_numbers.h"
#include "core/report/report_texts.h"
#include "core/text/time_text.h"

namespace zunta::tool {

namespace {

constexpr const char* kPlayersUsage =
    "usage:\n"
    "  zunta-tool players list FILE\n"
    "  zunta-tool players add FILE NICK\n"
    "  zunta-tool players remove FILE NICK\n";

constexpr const char* kResultsUsage =
    "usage:\n"
    "  zunta-tool results list FILE [--csv [--separator ;|,|tab] | --csv-plain]\n"
    "  zunta-tool results add FILE NICK GAME-ID HUNDREDTHS GRADE\n"
    "--csv is for a spreadsheet on a Russian desktop (byte order mark, ';', Russian heads, "
    "seconds\n"
    "with a decimal comma); --csv-plain keeps the form for scripts (',', exact hundredths).\n";

// How `results list` writes the records.
enum class ListForm { Table, Csv, PlainCsv };

int ReportStoreError(const StoreError& error, std::ostream& err) {
  err << "zunta-tool: error " << error.number << ": " << error.description << " (" << error.source
      << ")\n";
  return 1;
}

bool ParseInt32(std::string_view text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value);
  return status == std::errc() && stop == end && !text.empty();
}

// The store's currency time in hundredths, exactly: "450", "450.25".
std::string Hundredths(Currency time) {
  const int64_t raw = time.Raw();
  const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  const auto scale = static_cast<uint64_t>(Currency::kScale);
  std::string text = (raw < 0 ? "-" : "") + std::to_string(magnitude / scale);
  uint64_t fraction = magnitude % scale;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction + scale).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

// The time as the program shows it, rounded to whole hundredths, halves to even.
std::string ShownTime(Currency time) {
  const int64_t whole = time.RoundToWhole();
  const int64_t clamped =
      std::min<int64_t>(std::max<int64_t>(whole, std::numeric_limits<int32_t>::min()),
                        std::numeric_limits<int32_t>::max());
  return TimeText(static_cast<int32_t>(clamped));
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

size_t DisplayWidth(std::string_view utf8) {
  size_t width = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  }
  return width;
}

void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size()) line += std::string(widths[i] - DisplayWidth(row[i]) + 2, ' ');
    }
    out << line << '\n';
  }
}

int ListPlayers(LRNUsers& users, std::ostream& out, std::ostream& err) {
  const auto list = users.UsersGet();
  if (!list.Ok()) return ReportStoreError(list.Error(), err);
  out << "current: " << users.Current() << '\n';
  for (const std::string& nick : list.Value()) out << nick << '\n';
  return 0;
}

// The form that the words after FILE ask `results list` for; nullopt for other words.
std::optional<ListForm> ParseListForm(const Args& options, char& separator) {
  if (options.empty()) return ListForm::Table;
  if (options.size() == 1 && options[0] == "--csv-plain") return ListForm::PlainCsv;
  if (options[0] != "--csv") return std::nullopt;
  if (options.size() == 1) return ListForm::Csv;
  if (options.size() != 3 || options[1] != "--separator") return std::nullopt;
  if (options[2] == "tab") {
    separator = '\t';
  } else if (options[2] == ";" || options[2] == ",") {
    separator = options[2][0];
  } else {
    return std::nullopt;
  }
  return ListForm::Csv;
}

int ListResults(LRNSesss& results, ListForm form, char separator, std::ostream& out,
                std::ostream& err) {
  const auto records = results.RecordsGet();
  if (!records.Ok()) return ReportStoreError(records.Error(), err);
  if (form == ListForm::Csv) {
    CsvText csv(separator);
    csv.Text(report_texts::kPupil).Text(report_texts::kGame).Text(report_texts::kBest);
    csv.Text(report_texts::kAverageTime).Text(report_texts::kGrade).Text(report_texts::kWins);
    csv.EndRow();
    for (const ResultRecord& record : records.Value()) {
      csv.Text(record.Nick).Text(record.Game);
      csv.Seconds(ShownHundredths(record.Best)).Seconds(ShownHundredths(record.Average));
      csv.Number(record.Result).Number(record.Wins).EndRow();
    }
    out << csv.Bytes();
    return 0;
  }
  if (form == ListForm::PlainCsv) {
    out << "pseudonym,game,best,average,grade,wins\r\n";
    for (const ResultRecord& record : records.Value()) {
      out << CsvField(record.Nick) << ',' << CsvField(record.Game) << ',' << Hundredths(record.Best)
          << ',' << Hundredths(record.Average) << ',' << record.Result << ',' << record.Wins
          << "\r\n";
    }
    return 0;
  }
  std::vector<std::vector<std::string>> rows = {
      {"pseudonym", "game", "best", "average", "grade", "wins"}};
  for (const ResultRecord& record : records.Value()) {
    rows.push_back({record.Nick, record.Game, ShownTime(record.Best), ShownTime(record.Average),
                    std::to_string(record.Result), std::to_string(record.Wins)});
  }
  PrintTable(rows, out);
  return 0;
}

}  // namespace

int RunPlayersCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) {
    err << kPlayersUsage;
    return 2;
  }
  const std::string& verb = args[0];
  const bool withNick = verb == "add" || verb == "remove";
  if (!(verb == "list" && args.size() == 2) && !(withNick && args.size() == 3)) {
    err << kPlayersUsage;
    return 2;
  }
  LRNUsers users;
  users.SetPath(args[1]);
  if (const auto ready = users.Init(); !ready.Ok()) return ReportStoreError(ready.Error(), err);
  if (verb == "list") return ListPlayers(users, out, err);

  const auto changed = verb == "add" ? users.UserAdd(args[2]) : users.UserRemove(args[2]);
  if (!changed.Ok()) return ReportStoreError(changed.Error(), err);
  if (!changed.Value()) {
    err << "zunta-tool: "
        << (verb == "add" ? "not added: the pseudonym exists or is built in"
                          : "not removed: no such pseudonym, or built in")
        << '\n';
    return 1;
  }
  return 0;
}

int RunResultsCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) {
    err << kResultsUsage;
    return 2;
  }
  const std::string& verb = args[0];
  char separator = ';';
  const std::optional<ListForm> form =
      verb == "list" ? ParseListForm(Args(args.begin() + 2, args.end()), separator) : std::nullopt;
  int32_t hundredths = 0;
  int32_t grade = 0;
  const bool list = form.has_value();
  const bool add = verb == "add" && args.size() == 6 && ParseInt32(args[4], hundredths) &&
                   hundredths >= 0 && ParseInt32(args[5], grade);
  if (!list && !add) {
    err << kResultsUsage;
    return 2;
  }
  LRNSesss results;
  results.SetPath(args[1]);
  if (const auto ready = results.Init(); !ready.Ok()) return ReportStoreError(ready.Error(), err);
  if (list) return ListResults(results, *form, separator, out, err);

  bool isBest = false;
  const auto added =
      results.GameAdd(args[2], args[3], Currency::FromWhole(hundredths), grade, isBest);
  if (!added.Ok()) return ReportStoreError(added.Error(), err);
  if (isBest) out << "best\n";
  return 0;
}

}  // namespace zunta::tool
