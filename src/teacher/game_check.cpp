/*
 * Turns the printed output of the check tool into a GameCheck. A source is checked by the tool
 * from its path and parsed again here for its ID, subtitle and definition count; a game file is
 * read, printed back as source and linted. In both cases the tool writes to a string stream, whose
 * lines are split into messages, with a line or definition number where one is given. Usable comes
 * from the tool's result for a source, but from the listing problems for a game file.
 */
#include "teacher/game_check.h"

#include <charconv>
#include <sstream>

#include "core/files/whole_file.h"
#include "core/game/game_library.h"
#include "core/game/game_lint.h"
#include "core/game/game_source.h"
#include "core/game/zunta_game.h"
#include "game_lint_report.h"

namespace zunta {

namespace {

// A source beyond this is no teacher's game; the check refuses it unread, as the tool does.
constexpr size_t kMaxSourceBytes = size_t{16} << 20;

// Reads a number at the front of `text`, moving past it; false when there is none.
bool TakeNumber(std::string_view& text, int& number) {
  // from_chars takes no leading space or plus sign, and a number too large for int is a failure
  // that leaves `text` unmoved. From "12: x" it takes 12 and leaves ": x".
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (failure != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

// One printed line of the check as a message: "PATH:LINE: text", "PATH: definition N: text" or
// "PATH: text". Lines about other files keep their whole text.
CheckMessage MessageOf(const std::string& path, std::string_view line) {
  CheckMessage message;
  if (!line.starts_with(path)) {
    message.Text = std::string(line);
    return message;
  }
  std::string_view rest = line.substr(path.size());
  int number = 0;
  if (rest.starts_with(":") && !rest.starts_with(": ")) {
    // Parsed on a copy, so a failed match leaves `rest` whole for the forms below.
    std::string_view after = rest.substr(1);
    if (TakeNumber(after, number) && after.starts_with(": ")) {
      message.Line = number;
      message.Text = std::string(after.substr(2));
      return message;
    }
  }
  if (rest.starts_with(": ")) rest.remove_prefix(2);
  constexpr std::string_view kDefinition = "definition ";
  if (rest.starts_with(kDefinition)) {
    std::string_view after = rest.substr(kDefinition.size());
    if (TakeNumber(after, number) && after.starts_with(": ")) {
      message.Definition = number;
      message.Text = std::string(after.substr(2));
      return message;
    }
  }
  message.Text = std::string(rest);
  return message;
}

std::vector<CheckMessage> MessagesOf(const std::string& path, const std::string& printed) {
  std::vector<CheckMessage> messages;
  std::istringstream lines(printed);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty()) messages.push_back(MessageOf(path, line));
  }
  return messages;
}

// The verdict line that the tool prints last for a usable source; the window says it its own way.
bool IsVerdict(const CheckMessage& message) {
  // Both numbers must be 0, so a message with a place that begins with "ok, " is kept.
  return message.Line == 0 && message.Definition == 0 && message.Text.starts_with("ok, ");
}

void CheckSource(GameCheck& check, const std::string& dataFolder) {
  const WholeFile file = ReadWholeFile(check.Path, kMaxSourceBytes);
  if (file.Status == WholeFileStatus::Ok) check.Text = file.Bytes;
  tool::CheckContext context;
  context.DataFolders.push_back(dataFolder);
  std::ostringstream printed;
  const int result = tool::CheckSourceFile(check.Path, context, printed);
  check.Warnings = context.Warnings;
  for (CheckMessage& message : MessagesOf(check.Path, printed.str())) {
    if (!IsVerdict(message)) check.Messages.push_back(std::move(message));
  }
  check.Usable = result == 0;
  GameSource source;
  ZUNTAGame game;
  // Parsed apart from the tool's verdict: a source that parses gets its ID, subtitle and count
  // even when the check finds it unusable.
  if (file.Status == WholeFileStatus::Ok && source.ParseSource(file.Bytes, game)) {
    check.Id = game.ID();
    check.Subtitle = game.Subtitle();
    check.Definitions = game.Count();
  }
}

void CheckGameFile(GameCheck& check, const std::string& dataFolder) {
  ZUNTAGame game;
  GameFileError error;
  if (!game.Read(check.Path, error)) {
    // A file that cannot be read gives this one message, and its text, ID and count are not filled
    // in.
    check.Messages.push_back({0, 0, error.Reason});
    return;
  }
  check.Id = game.ID();
  check.Subtitle = game.Subtitle();
  check.Definitions = game.Count();
  check.Text = GameSource::PrintSource(game);
  const std::vector<LibrarySkip> problems = ListingProblems(game);
  for (const LibrarySkip problem : problems) {
    check.Messages.push_back({0, 0,
                              problem == LibrarySkip::NoTasks ? "no definitions"
                              : problem == LibrarySkip::NoId  ? "no ID"
                                                              : "no subtitle"});
  }
  tool::CheckContext context;
  context.DataFolders.push_back(dataFolder);
  std::ostringstream printed;
  tool::LintGameFile(check.Path, game, context, printed);
  check.Warnings = context.Warnings;
  for (CheckMessage& message : MessagesOf(check.Path, printed.str())) {
    check.Messages.push_back(std::move(message));
  }
  // The listing problems alone decide; what the linter prints is added as messages and does not
  // count.
  check.Usable = problems.empty();
}

}  // namespace

GameCheck CheckGameForClass(const std::string& path, const std::string& dataFolder) {
  GameCheck check;
  check.Path = path;
  check.IsSource = !tool::LooksLikeGameFile(path);
  if (check.IsSource) {
    CheckSource(check, dataFolder);
  } else {
    CheckGameFile(check, dataFolder);
  }
  return check;
}

}  // namespace zunta
