#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zunta {

// How a play ended, as the log of plays keeps it.
enum class PlayEnding {
  Won,           // the last part placed; the win is stored in the results file
  WonOnLastTry,  // won with the last try left, which the results file does not store
  Lost,          // the third wrong choice
  Stopped,       // stopped by the player (the stop button, Esc, closing the window)
  TimeLimit,     // the time indicator passed its last range
};

// One finished play: a line of the log of plays (vplays.csv). Texts are UTF-8.
struct PlayRecord {
  std::string Time;  // local date and time in ISO 8601 with the offset: 2025-01-05T10:15:30+03:00
  std::string Machine;     // the ApplicationId of the machine the play ran on
  std::string Nick;        // the pseudonym
  std::string Game;        // the game's identifier
  int64_t Hundredths = 0;  // the play's time, 0 to 2^31 - 1
  int32_t Grade = 0;       // the grade when the play ended, 2 to 6; 0 when it had none
  PlayEnding Ending = PlayEnding::Won;
};

// The log of plays is a CSV file as a spreadsheet on a Russian desktop reads it: UTF-8 behind a
// byte order mark, a header row, `;` between fields, rows ending in CR LF. Fields holding `;`,
// a quote or a line break are quoted with their quotes doubled; control characters other than
// the tab are written as U+FFFD; a text that a spreadsheet could take for a formula (or that
// begins with an apostrophe) gets an apostrophe in front, which reading takes off again, so that
// every text comes back as it was written. The columns are those of PlayRecord, in its order; the
// ending is one of the words of PlayEndingWord.
namespace play_log_format {

inline constexpr std::string_view kFileName = "vplays.csv";

// The file's first bytes: the byte order mark and the header row.
std::string Header();

// The word of an ending in the file: "победа", "победа с последней попытки", "проигрыш",
// "остановлена", "время вышло".
std::string_view PlayEndingWord(PlayEnding ending);

// The row of a play, its CR LF included.
std::string EncodeLine(const PlayRecord& play);

// The play of one row, without its line end (a CR before it is taken off); nullopt for the header
// and for any row that is not a whole play: a wrong number of fields, a time that is not ISO 8601
// with an offset, a number out of its range, an unknown ending, an empty pseudonym or game. A row
// cut off by a crash is therefore never taken for a play.
std::optional<PlayRecord> DecodeLine(std::string_view line);

// `when` as the log writes it: the machine's local time, with its offset from UTC.
std::string TimeStamp(std::time_t when);

// The local date of a time stamp as days since 1970-01-01 (the date as written, whatever its
// offset); nullopt when it is not one.
std::optional<int64_t> DayOf(std::string_view time);

// A day number as DayOf gives it, written as the report shows dates: 05.01.2025.
std::string DateText(int64_t day);

}  // namespace play_log_format

}  // namespace zunta
