/*
 * Turns the end of a play into a log record in two steps: the stop reason and the state before it
 * give the ending, then the play's values are brought into the record's ranges. Both functions
 * only compute; writing the record is left to the caller.
 */
#include "core/app/play_log_entry.h"

#include <algorithm>
#include <limits>

namespace zunta {

std::optional<PlayEnding> PlayEndingOf(StopReason reason, PlayState before) {
  if (!IsPlaying(before)) return std::nullopt;
  switch (reason) {
    case StopReason::Completed:
      return before == PlayState::LastTry ? PlayEnding::WonOnLastTry : PlayEnding::Won;
    case StopReason::Lost:
      return PlayEnding::Lost;
    case StopReason::TimeLimit:
      return PlayEnding::TimeLimit;
    case StopReason::StoppedByUser:
    case StopReason::StoppedByClose:
      return PlayEnding::Stopped;
  }
  return std::nullopt;
}

PlayRecord FinishedPlay(std::time_t when, const std::string& machine, const std::string& nick,
                        const std::string& game, int64_t hundredths, int32_t grade,
                        PlayEnding ending) {
  PlayRecord play;
  play.Time = play_log_format::TimeStamp(when);
  play.Machine = machine;
  play.Nick = nick;
  play.Game = game;
  // Limited while still 64 bits wide: -5 becomes 0 and 3000000000 becomes 2147483647.
  play.Hundredths = std::clamp<int64_t>(hundredths, 0, std::numeric_limits<int32_t>::max());
  // Grades outside 2 to 6 are logged as 0.
  play.Grade = grade >= 2 && grade <= 6 ? grade : 0;
  play.Ending = ending;
  return play;
}

}  // namespace zunta
