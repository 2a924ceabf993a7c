/*
 * Turns a finished play into one CSV row of the log of plays and back, and does the date
 * arithmetic for its time stamps. EncodeLine guards and quotes the texts through AppendField;
 * DecodeLine undoes this with SplitFields and Unguarded and then checks the fields, so that a
 * damaged value yields nullopt rather than half a play. DayOf turns a stamp in TimeStamp's form
 * into a day number, which DateText writes as a date.
 */
#include "core/players/play_record.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/text/visible_text.h"

namespace zunta::play_log_format {

namespace {

constexpr char kSeparator = ';';
constexpr size_t kFields = 7;

// Indexed by the value of PlayEnding, so the order here must follow the enum's. EndingOf compares
// whole words: after a change of a word, rows written with the old one no longer decode.
constexpr std::array<std::string_view, 5> kEndingWords = {"победа", "победа с последней попытки",
                                                          "проигрыш", "остановлена", "время вышло"};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Years are counted from March, which puts the leap day at the very end: January 2025 belongs to
  // year 2024 as its month 10.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61 and so
  // on, 306 for January.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 146097 days make 400 years, and 719468 lie between 0000-03-01 and 1970-01-01. For 2025-01-05:
  // era 5, day 9076 of it, 730485 + 9076 - 719468 = 20093.
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  int64_t year = 0;
  int64_t month = 0;
  int64_t day = 0;
};

CivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Leap days are taken out before dividing by 365; otherwise day 1460, the leap day that ends
  // year 3 of the era, would count as the start of year 4.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shifted = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  date.month = shifted < 10 ? shifted + 3 : shifted - 9;
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

// `month` must be 1 to 12, since it indexes the table; DayOf tests it before calling.
int64_t DaysInMonth(int64_t year, int64_t month) {
  static constexpr std::array<int64_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// The digits of text[at, at + count) as a number; nullopt when any is not a digit.
std::optional<int64_t> Digits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int64_t value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A text that already begins with an apostrophe gets another, so that Unguarded, which takes off
// just one, returns the original: 'a is stored as ''a. The guard is added before quoting and so
// stands inside the quotes. A field a;b"c is written as "a;b""c".
void AppendField(std::string& line, std::string_view text) {
  const std::string visible = VisibleText(text);
  const bool guarded = LooksLikeFormula(visible) || (!visible.empty() && visible.front() == '\'');
  const std::string field = guarded ? "'" + visible : visible;
  if (field.find_first_of(";\"") == std::string::npos) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// The fields of a row, quotes undone; nullopt when a quote is not closed or is followed by
// anything but a separator.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
  std::vector<std::string> fields(1);
  size_t i = 0;
  // Going on while i equals line.size() lets a separator at the very end open one more, empty
  // field: a; gives two fields, and an empty line gives one.
  while (i <= line.size()) {
    std::string& field = fields.back();
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      if (i < line.size() && line[i] != kSeparator) return std::nullopt;
    } else {
      const size_t end = std::min(line.find(kSeparator, i), line.size());
      field.append(line.substr(i, end - i));
      i = end;
    }
    if (i >= line.size()) break;
    // line[i] is a separator.
    ++i;
    if (fields.size() == kFields) return std::nullopt;
    fields.emplace_back();
  }
  return fields;
}

std::string Unguarded(std::string text) {
  if (!text.empty() && text.front() == '\'') text.erase(0, 1);
  return text;
}

// The whole text must be a decimal number from 0 to `most`. from_chars takes neither leading
// blanks nor a plus sign but does take a minus, hence the test for negative values; leftover
// characters and overflow are refused too.
std::optional<int64_t> Number(std::string_view text, int64_t most) {
  int64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end || status != std::errc() || value < 0 || value > most) {
    return std::nullopt;
  }
  return value;
}

std::optional<PlayEnding> EndingOf(std::string_view word) {
  for (size_t i = 0; i < kEndingWords.size(); ++i) {
    if (kEndingWords[i] == word) return static_cast<PlayEnding>(i);
  }
  return std::nullopt;
}

}  // namespace

// BeginsWithHeader in play_log.cpp compares a file's start with these exact bytes, so a log
// written with another header would not match.
std::string Header() {
  return "\xEF\xBB\xBF"
         "Дата и время;Компьютер;Псевдоним;Игра;Время, сотые секунды;Оценка;Итог\r\n";
}

std::string_view PlayEndingWord(PlayEnding ending) {
  return kEndingWords[static_cast<size_t>(ending)];
}

std::string EncodeLine(const PlayRecord& play) {
  std::string line;
  for (const std::string* text : {&play.Time, &play.Machine, &play.Nick, &play.Game}) {
    AppendField(line, *text);
    line += kSeparator;
  }
  line += std::to_string(play.Hundredths);
  line += kSeparator;
  line += std::to_string(play.Grade);
  line += kSeparator;
  line += PlayEndingWord(play.Ending);
  line += "\r\n";
  return line;
}

std::optional<PlayRecord> DecodeLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::optional<std::vector<std::string>> fields = SplitFields(line);
  if (!fields || fields->size() != kFields) return std::nullopt;
  std::vector<std::string>& f = *fields;
  PlayRecord play;
  play.Time = std::move(f[0]);
  // The time needs no Unguarded, as a valid stamp starts with a digit. The header row is turned
  // away here.
  if (!DayOf(play.Time)) return std::nullopt;
  play.Machine = Unguarded(std::move(f[1]));
  play.Nick = Unguarded(std::move(f[2]));
  play.Game = Unguarded(std::move(f[3]));
  // RewritePlays takes an empty Nick as the mark of a removed play, so none may come out of
  // decoding.
  if (play.Nick.empty() || play.Game.empty()) return std::nullopt;
  const std::optional<int64_t> hundredths = Number(f[4], std::numeric_limits<int32_t>::max());
  const std::optional<int64_t> grade = Number(f[5], 6);
  const std::optional<PlayEnding> ending = EndingOf(f[6]);
  // 0 stands for no grade and 2 to 6 are grades, so 1 is refused although Number lets it through.
  if (!hundredths || !grade || (*grade != 0 && *grade < 2) || !ending) return std::nullopt;
  play.Hundredths = *hundredths;
  play.Grade = static_cast<int32_t>(*grade);
  play.Ending = *ending;
  return play;
}

std::string TimeStamp(std::time_t when) {
  std::tm local{};
  std::tm utc{};
#ifdef _WIN32
  localtime_s(&local, &when);
  gmtime_s(&utc, &when);
#else
  localtime_r(&when, &local);
  gmtime_r(&when, &utc);
#endif
  // The offset from the two broken-down times, which every platform gives alike.
  const auto secondsOf = [](const std::tm& t) {
    return DaysFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) * 86400 + t.tm_hour * 3600 +
           t.tm_min * 60 + t.tm_sec;
  };
  // Counting whole days keeps this right when the two dates differ: local 00:30 on 6 January
  // against 21:30 UTC on the 5th gives 180 minutes, written +03:00.
  const int64_t offset = (secondsOf(local) - secondsOf(utc)) / 60;
  const int64_t magnitude = offset < 0 ? -offset : offset;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                offset < 0 ? '-' : '+', static_cast<int>(magnitude / 60),
                static_cast<int>(magnitude % 60));
  return text;
}

std::optional<int64_t> DayOf(std::string_view time) {
  // YYYY-MM-DDTHH:MM:SS followed by Z or by +HH:MM or -HH:MM.
  if (time.size() != 20 && time.size() != 25) return std::nullopt;
  for (const auto& [at, c] :
       {std::pair<size_t, char>{4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}}) {
    if (time[at] != c) return std::nullopt;
  }
  const auto year = Digits(time, 0, 4);
  const auto month = Digits(time, 5, 2);
  const auto day = Digits(time, 8, 2);
  const auto hour = Digits(time, 11, 2);
  const auto minute = Digits(time, 14, 2);
  const auto second = Digits(time, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The month is tested first because DaysInMonth relies on it. Second 60 is let through, as a
  // leap second has it.
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 60) {
    return std::nullopt;
  }
  if (time.size() == 20) {
    if (time[19] != 'Z') return std::nullopt;
  } else {
    const auto offsetHours = Digits(time, 20, 2);
    const auto offsetMinutes = Digits(time, 23, 2);
    if ((time[19] != '+' && time[19] != '-') || time[22] != ':' || !offsetHours || !offsetMinutes ||
        *offsetHours > 23 || *offsetMinutes > 59) {
      return std::nullopt;
    }
  }
  // The offset is checked but not applied: 2025-01-05T00:30:00+03:00 is day 20093, 5 January,
  // though in UTC it was still the 4th.
  return DaysFromCivil(*year, *month, *day);
}

std::string DateText(int64_t day) {
  const CivilDate date = CivilFromDays(day);
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", static_cast<int>(date.day),
                static_cast<int>(date.month), static_cast<int>(date.year));
  return text;
}

}  // namespace zunta::play_log_format
