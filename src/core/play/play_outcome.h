#pragma once

#include <cstdint>
#include <string_view>

#include "core/play/play_state.h"
#include "core/text/currency.h"

namespace zunta {

// The colours of the message strip (red in the low byte).
inline constexpr uint32_t kColorRight = 7380992;     // red 0, green 160, blue 112
inline constexpr uint32_t kColorWrong = 19967;       // red 255, green 77, blue 0
inline constexpr uint32_t kColorLastTry = 15622192;  // red 48, green 96, blue 238

// How a play ended: each outcome has its own message, lamps, wait and sound.
enum class PlayOutcome {
  kWonOnLastTry,
  kNewGameRecord,
  kPersonalRecord,
  kPlainWin,
  kLost,
  kTimeLimit,
  kStopped,
};

// What the lamps that are still on become.
enum class LampChange { kNone, kToUsed, kToFailed };

// The timer that leads back to free arrangement.
enum class EndTimer { kWait, kApplause, kClaps };

// Everything the window does for an outcome, but the storing.
struct OutcomeActions {
  std::string_view message;  // empty: no message
  uint32_t color = 0;
  int32_t messageMs = 0;
  LampChange lamps = LampChange::kNone;
  EndTimer timer = EndTimer::kWait;
  int32_t timerMs = 0;
  int cue = -1;                // the event cue to play, -1 for none
  bool timeCueInsert = false;  // the time sound player is also given "INSERT"
};

// Which of the sounds that end a play are on: each decides the cue and how long the end waits.
struct OutcomeSounds {
  bool applause = false;
  bool winner = false;
  bool loser = false;
  bool boo = false;
};

// Whether a play that ended so is stored: won (Completed), and not on the last try (`before` is
// the play state before the stop).
bool StoresResult(StopReason reason, PlayState before);

// The outcome of a play. For a stored play, `elapsed` is its time, `gameBest` the game's best time
// before it was added (0 when there was none) and `isBest` what storing it answered: a new game
// record beats the game's best strictly, a personal record is one the store calls the player's
// best. A store that failed gives 0 and false, so the play counts as a plain win.
PlayOutcome ChooseOutcome(StopReason reason, PlayState before, Currency elapsed, Currency gameBest,
                          bool isBest);

// The message, lamps, timer and sound of an outcome with those sounds on.
OutcomeActions ActionsFor(PlayOutcome outcome, const OutcomeSounds& sounds);

}  // namespace zunta
