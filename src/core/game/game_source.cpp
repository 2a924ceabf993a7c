/*
 * Reads the text source of a game into a ZUNTAGame, checks whether the result may be packed, and
 * prints a game back as source. ParseSource walks through a header of "Key = value" lines, then
 * definitions parted by blank lines, and stops at the first error, which lands in problem_. It
 * also notes the lines of keys and parts; PackProblems and PartLine take their line numbers from
 * these notes, so they need an earlier ParseSource on the same object. PrintSource goes the other
 * way through the same key table, with Escape writing what Unescape reads.
 */
#include "core/game/game_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/game/game_file_format.h"
#include "core/game/game_library.h"
#include "core/text/ascii_text.h"
#include "core/text/code_page.h"
#include "core/text/utf8.h"

namespace zunta {

namespace {

using Key = GameSource::Key;

struct KeyInfo {
  Key key;
  std::string_view name;
  GameText text;  // where the key's value goes; unused for ID and Time
};

// The order here is the order in which PrintSource writes the header and KeyList names the keys.
// Author in the rows of ID and Time is a filler, as both keys have their own branches in reading
// and printing.
constexpr std::array<KeyInfo, GameSource::kKeyCount> kKeys = {{
    {Key::ID, "ID", GameText::Author},
    {Key::Subtitle, "Subtitle", GameText::Subtitle},
    {Key::Question, "Question", GameText::Question},
    {Key::Time, "Time", GameText::Author},
    {Key::Font, "Font", GameText::TFont},
    {Key::Size, "Size", GameText::TSize},
    {Key::Charset, "Charset", GameText::TCharset},
    {Key::Author, "Author", GameText::Author},
    {Key::SoundAuthors, "SoundAuthors", GameText::SoundAuthors},
    {Key::Consulting, "Consulting", GameText::Consulting},
    {Key::Title, "Title", GameText::Title},
}};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

const KeyInfo* FindKey(std::string_view name) {
  for (const KeyInfo& info : kKeys) {
    if (EqualsIgnoringAsciiCase(info.name, name)) return &info;
  }
  return nullptr;
}

std::string KeyList() {
  std::string list;
  for (const KeyInfo& info : kKeys) {
    if (!list.empty()) list += ", ";
    list += info.name;
  }
  return list;
}

bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (NextCodePoint(text, i) == kMalformedUtf8) return false;
  }
  return true;
}

// The first character of a UTF-8 text that the game file's code page cannot hold, or "".
std::string FirstCharacterOutsideCodePage(std::string_view text) {
  // The round trip changes a character that the code page lacks, so an unchanged text needs no
  // search.
  if (FromCodePage(ToCodePage(text)) == text) return {};
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    NextCodePoint(text, i);
    const std::string_view one = text.substr(start, i - start);
    if (FromCodePage(ToCodePage(one)) != one) return std::string(one);
  }
  // The whole text failed but no single character did; something non-empty must come back, since
  // callers take "" for success.
  return "?";
}

// Code points, which is the text's length in the single-byte code page.
size_t CodePageLength(std::string_view utf8) {
  size_t length = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: "Ёж" is D0 81 D0 B6, four
  // bytes, and gives 2.
  for (const char c : utf8) length += (static_cast<uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
  return length;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two bytes reach up to 0x7FF, enough for the 0xFF that \xHH can give. The value is a Unicode code
// point, not a code page byte: \xA9 becomes C2 A9.
void AppendCodePoint(std::string& out, unsigned value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

// The text a line of the source stands for, or the reason its escapes are wrong.
std::optional<std::string> Unescape(std::string_view raw, std::string& error) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out.push_back(raw[i]);
      continue;
    }
    if (i + 1 == raw.size()) {
      error = "the line ends in a lone backslash; write \\\\ for a backslash";
      return std::nullopt;
    }
    const char code = raw[++i];
    switch (code) {
      case '\\':
        out.push_back('\\');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      // Callers trim the line before it comes here, so a plain blank at either end would be lost;
      // this form survives.
      case 's':
        out.push_back(' ');
        break;
      // Adds nothing, yet makes the line non-blank, so an empty part can be told from the blank
      // line that ends a definition.
      case 'e':
        break;
      case 'x': {
        // A missing digit gives -1 like a wrong one, so the text is not read past its end.
        const int high = i + 1 < raw.size() ? HexDigit(raw[i + 1]) : -1;
        const int low = i + 2 < raw.size() ? HexDigit(raw[i + 2]) : -1;
        if (high < 0 || low < 0) {
          error = "\\x must be followed by two hexadecimal digits";
          return std::nullopt;
        }
        AppendCodePoint(out, static_cast<unsigned>(high * 16 + low));
        // i stands on the x, so two more steps put it on the second digit. For \x41 the value is 4
        // * 16 + 1 = 65, the letter A.
        i += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + code +
                "; the escapes are \\\\ \\s \\t \\n \\r \\e \\xHH, and \\\\ writes a backslash";
        return std::nullopt;
    }
  }
  return out;
}

// The source form of one text: blanks at either end, backslashes and control characters
// escaped; an empty text is "" or, where an empty line would mean something else, \e.
std::string Escape(std::string_view text, bool emptyAsEscape) {
  if (text.empty()) return emptyAsEscape ? "\\e" : "";
  std::string out;
  out.reserve(text.size() + 4);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
      out += hex;
    } else if (c == ' ' && (i == 0 || i + 1 == text.size())) {
      // Blanks inside the text stay as they are: " a b " becomes "\sa b\s".
      out += "\\s";
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// NaN is printed by its bits, as a plain "nan" would lose its sign and payload; other values take
// the shortest form that reads back as the same float.
std::string TimeText(float time) {
  if (std::isnan(time)) {
    uint32_t bits = 0;
    std::memcpy(&bits, &time, sizeof bits);
    char text[24];
    std::snprintf(text, sizeof text, "nan(%08X)", static_cast<unsigned>(bits));
    return text;
  }
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, time);
  return std::string(text, result.ptr);
}

std::optional<float> ParseTime(std::string_view text) {
  // 13 is the four characters of "nan(", eight hexadecimal digits and the closing bracket; the
  // digits stand at 4 to 11.
  if (text.size() == 13 && text.substr(0, 4) == "nan(" && text.back() == ')') {
    uint32_t bits = 0;
    for (size_t i = 4; i < 12; ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return std::nullopt;
      bits = bits * 16 + static_cast<uint32_t>(digit);
    }
    float time = 0;
    std::memcpy(&time, &bits, sizeof time);
    // Bits that are no NaN are refused: nan(3F800000) would be 1.0 under a false name.
    if (!std::isnan(time)) return std::nullopt;
    return time;
  }
  // A decimal comma is what a Russian keyboard gives; it means the point.
  std::string number(text);
  // Only without a point, and only the first comma: "2,5" becomes 2.5, while "1,234.5" and "1,2,3"
  // keep a comma and fail below.
  if (number.find('.') == std::string::npos) {
    const size_t comma = number.find(',');
    if (comma != std::string::npos) number[comma] = '.';
  }
  float time = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), time);
  // The number must use up the whole text, so "2.5s" is refused, as is a value too large for a
  // float.
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return time;
}

bool IsHexId(std::string_view id) {
  if (id.size() != 32) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Digits that the record's 32-bit number cannot hold: it would read them as 0.
bool IsTooLarge(std::string_view digits) {
  // For zeros alone find_first_not_of gives npos, which min cuts to the length, so nothing is left
  // and 0 passes.
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  // At equal length text order is number order: 2147483647 passes and 2147483648 does not.
  return digits.size() > 10 || (digits.size() == 10 && digits > "2147483647");
}

// The parts of a task as its source lines: an empty task is written as one empty part line, so
// that it reads back as a definition, not as the blank line between two.
std::vector<std::string_view> SourceLines(std::string_view task) {
  if (task.empty()) return {task};
  return SplitAtCrLf(task);
}

}  // namespace

bool GameSource::Fail(int line, std::string message) {
  problem_ = {line, std::move(message)};
  return false;
}

// Clears what the last call left, then fills a local game, so on failure Game keeps its old
// contents and PartLine gives 0.
bool GameSource::ParseSource(std::string_view Text, ZUNTAGame& Game) {
  problem_ = {};
  keyLines_.fill(0);
  strayHeaderLine_ = 0;
  partLines_.clear();
  std::vector<std::vector<int>> partLines;
  std::vector<int> linesOfTask;
  if (Text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    Text.remove_prefix(kByteOrderMark.size());
  }

  ZUNTAGame game;
  enum class Section { BeforeHeader, Header, Definitions } section = Section::BeforeHeader;
  std::string task;
  int taskLine = 0;  // first line of the definition being read, 0 between definitions
  // Closes the open definition, if there is one; called at a blank line and at the end of the
  // text. False means that it is too long, with the problem set to its first line.
  const auto endDefinition = [&]() {
    if (taskLine == 0) return true;
    if (CodePageLength(task) > kMaxStoredTextBytes) {
      return Fail(taskLine, "this definition takes " + std::to_string(CodePageLength(task)) +
                                " bytes in the game file; at most 65535 fit");
    }
    game.AddTask(task);
    partLines.push_back(std::move(linesOfTask));
    linesOfTask.clear();
    task.clear();
    taskLine = 0;
    return true;
  };

  int line = 0;
  // A line break at the very end starts no further line, and a last line without one is still
  // read.
  for (size_t start = 0; start < Text.size();) {
    ++line;
    size_t end = Text.find('\n', start);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view text = Text.substr(start, end - start);
    start = end + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // Checked before the line is looked at, so comments must be UTF-8 as well, and the code below
    // can rely on whole characters.
    if (!IsUtf8(text)) return Fail(line, "this line is not UTF-8 text; save the source as UTF-8");
    const std::string_view trimmed = TrimBlanks(text);

    if (section != Section::Definitions) {
      if (trimmed.empty()) {
        // Blank lines before the first key are skipped; the first one after it ends the header for
        // good.
        if (section == Section::Header) section = Section::Definitions;
        continue;
      }
      // Comments exist in the header alone; in the definitions a line with # in front is text.
      if (trimmed.front() == '#') continue;
      section = Section::Header;
      if (!ReadHeaderLine(line, trimmed, game)) return false;
      continue;
    }

    if (trimmed.empty()) {
      if (!endDefinition()) return false;
      continue;
    }
    std::string error;
    const std::optional<std::string> part = Unescape(trimmed, error);
    if (!part) return Fail(line, error);
    if (const std::string bad = FirstCharacterOutsideCodePage(*part); !bad.empty()) {
      return Fail(line, "\"" + bad + "\" has no place in the Windows-1251 code page of game " +
                            "files; write it another way");
    }
    const size_t equals = trimmed.find('=');
    if (strayHeaderLine_ == 0 && equals != std::string_view::npos &&
        FindKey(TrimBlanks(trimmed.substr(0, equals))) != nullptr) {
      // No error, since a definition may well contain such text; the line is kept for
      // MissingKeyHint.
      strayHeaderLine_ = line;
    }
    // taskLine, not an empty task, tells whether a definition is open: a first line of \e leaves
    // task empty, and the next line must still get its line break.
    if (taskLine == 0) {
      taskLine = line;
    } else {
      task += "\r\n";
    }
    task += *part;
    linesOfTask.push_back(line);
  }
  // The last definition need not have a blank line after it.
  if (!endDefinition()) return false;
  game.SetSaved(false);
  Game = std::move(game);
  partLines_ = std::move(partLines);
  return true;
}

// Definition counts from 1 and Part from 0; 0 comes back when there is no such line.
int GameSource::PartLine(int32_t Definition, size_t Part) const {
  if (Definition < 1 || static_cast<size_t>(Definition) > partLines_.size()) return 0;
  const std::vector<int>& lines = partLines_[static_cast<size_t>(Definition) - 1];
  return Part < lines.size() ? lines[Part] : 0;
}

bool GameSource::ReadHeaderLine(int line, std::string_view text, ZUNTAGame& game) {
  // The first = splits the line, so a value may hold more of them: "Question = 2+2=?" gives
  // "2+2=?".
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    return Fail(line, "\"" + std::string(text) +
                          "\" is not a \"Key = value\" line; the header ends at its first blank "
                          "line, and the definitions follow it");
  }
  const std::string_view name = TrimBlanks(text.substr(0, equals));
  const KeyInfo* info = FindKey(name);
  if (info == nullptr) {
    return Fail(line, "unknown key \"" + std::string(name) + "\"; the keys are " + KeyList());
  }
  int& keyLine = keyLines_[static_cast<size_t>(info->key)];
  if (keyLine != 0) {
    return Fail(line, std::string(info->name) + " is given twice (also on line " +
                          std::to_string(keyLine) + ")");
  }
  // Noted before the value is read, so a key with an empty value counts as given too.
  keyLine = line;
  const std::string_view raw = TrimBlanks(text.substr(equals + 1));
  std::string error;
  const std::optional<std::string> value = Unescape(raw, error);
  if (!value) return Fail(line, error);
  if (const std::string bad = FirstCharacterOutsideCodePage(*value); !bad.empty()) {
    return Fail(line, "\"" + bad + "\" has no place in the Windows-1251 code page of game " +
                          "files; write it another way");
  }
  // ID is not measured here; PackProblems holds it to 32 characters unless the rules are AsIs.
  if (info->key != Key::ID && CodePageLength(*value) > kMaxStoredTextBytes) {
    return Fail(line, std::string(info->name) + " takes " + std::to_string(CodePageLength(*value)) +
                          " bytes in the game file; at most 65535 fit");
  }
  switch (info->key) {
    case Key::ID:
      game.SetID(*value);
      return true;
    case Key::Time: {
      const std::optional<float> time = ParseTime(*value);
      if (!time) {
        return Fail(line, "Time must be a number of seconds such as 2.5, not \"" + *value + "\"");
      }
      game.SetTime5(*time);
      return true;
    }
    default:
      game.SetText(info->text, *value);
      return true;
  }
}

std::string GameSource::MissingKeyHint() const {
  if (strayHeaderLine_ == 0) return {};
  return " (line " + std::to_string(strayHeaderLine_) +
         " looks like a header line, but it comes after the blank line that ends the header)";
}

std::vector<SourceProblem> GameSource::PackProblems(const ZUNTAGame& Game, PackRules Rules) const {
  std::vector<SourceProblem> problems;
  const auto lineOf = [this](Key key) { return keyLines_[static_cast<size_t>(key)]; };
  if (Game.ID().empty()) {
    problems.push_back({lineOf(Key::ID),
                        "the game has no ID; run `zunta-tool id` and add the line `ID = ...` "
                        "with the identifier it prints to the header" +
                            MissingKeyHint()});
  }
  // AsIs asks for an ID and nothing more.
  if (Rules == PackRules::AsIs) return problems;
  // The library's own rule, so that what packs is what the scan lists. Its NoId needs no message
  // of its own: an ID that is empty or all blanks is said above or is no 32 hexadecimal digits.
  const std::vector<LibrarySkip> unlisted = ListingProblems(Game);
  const auto keepsOut = [&unlisted](LibrarySkip skip) {
    return std::find(unlisted.begin(), unlisted.end(), skip) != unlisted.end();
  };
  if (!Game.ID().empty() && !IsHexId(Game.ID())) {
    problems.push_back({lineOf(Key::ID),
                        "ID must be 32 hexadecimal digits 0-9 and A-F, as "
                        "`zunta-tool id` prints them, not \"" +
                            Game.ID() + "\""});
  }
  if (keepsOut(LibrarySkip::NoSubtitle)) {
    problems.push_back({lineOf(Key::Subtitle),
                        "the game has no Subtitle; add the line `Subtitle = ...` with the name "
                        "the game list shows" +
                            MissingKeyHint()});
  }
  // isfinite is there for infinity, which is more than 0; NaN, which ParseTime accepts, is
  // reported here too.
  if (!(std::isfinite(Game.Time5()) && Game.Time5() > 0)) {
    problems.push_back({lineOf(Key::Time), "Time must be more than 0 seconds"});
  }
  if (!IsDigits(Game.Text(GameText::TSize))) {
    problems.push_back({lineOf(Key::Size), "Size must be a whole number of points, not \"" +
                                               Game.Text(GameText::TSize) + "\""});
  } else if (IsTooLarge(Game.Text(GameText::TSize))) {
    problems.push_back({lineOf(Key::Size), "Size must be at most 2147483647 points, not " +
                                               Game.Text(GameText::TSize)});
  }
  if (!IsDigits(Game.Text(GameText::TCharset))) {
    problems.push_back({lineOf(Key::Charset),
                        "Charset must be a whole number (204 for "
                        "Cyrillic), not \"" +
                            Game.Text(GameText::TCharset) + "\""});
  } else if (IsTooLarge(Game.Text(GameText::TCharset))) {
    problems.push_back({lineOf(Key::Charset),
                        "Charset must be at most 2147483647 (204 for "
                        "Cyrillic), not " +
                            Game.Text(GameText::TCharset)});
  }
  if (keepsOut(LibrarySkip::NoTasks)) {
    problems.push_back({0,
                        "the game has no definitions; write them after the blank line that "
                        "ends the header, one part per line, a blank line between "
                        "definitions"});
  }
  return problems;
}

std::string GameSource::PrintSource(const ZUNTAGame& Game) {
  std::string out;
  for (const KeyInfo& info : kKeys) {
    std::string value;
    if (info.key == Key::ID) {
      value = Escape(Game.ID(), false);
    } else if (info.key == Key::Time) {
      value = TimeText(Game.Time5());
    } else {
      value = Escape(Game.Text(info.text), false);
    }
    out += info.name;
    out += value.empty() ? " =" : " = ";
    out += value;
    out += '\n';
  }
  for (int32_t i = 1; i <= Game.Count(); ++i) {
    // The first of these blank lines ends the header, the others part the definitions.
    out += '\n';
    for (const std::string_view part : SourceLines(Game.Task(i))) {
      // A plain empty line would end the definition, so an empty part is written as \e: the parts
      // a, empty and b give the lines a, \e and b.
      out += Escape(part, true);
      out += '\n';
    }
  }
  return out;
}

}  // namespace zunta
