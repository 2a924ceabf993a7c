#pragma once

#include <cstdint>
#include <string>

namespace zunta {

// The program's one form of times, for the statistics, the record lines, the time bar and the
// tool. Minutes are not limited, so an hour shows as 60 minutes. A negative time, which no play
// produces, shows as its magnitude's text after a minus sign.

// A time in hundredths of a second: "5,43" below a minute, "1:05,43" from a minute on, "60:00,00"
// for an hour.
std::string TimeText(int64_t hundredths);

// A whole number of seconds, as the time bar labels its range ends: "45", "1:00", "1:15".
std::string WholeSecondsText(int64_t seconds);

// Times as a screen reader says them, in words that need no colon (which readers spell out).
// In whole minutes and seconds, the hundredths left out: "8 минут 32 секунды", "45 секунд",
// "1 минута", "0 секунд".
std::string SpokenDuration(int64_t hundredths);
// With the hundredths, as a record is said: "8 минут 32,98 секунды", "0,07 секунды"; whole
// seconds as SpokenDuration says them.
std::string SpokenTimeText(int64_t hundredths);

}  // namespace zunta
