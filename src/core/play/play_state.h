#pragma once

#include <cstdint>

namespace zunta {

// Where the main window's play stands; every command and every press on a tile asks it first.
enum class PlayState : int32_t {
  Idle = 0,       // free arrangement
  FirstTry = 1,   // a play runs, no try lost yet
  SecondTry = 2,  // one try lost
  LastTry = 3,    // two tries lost
  Waiting = 4,    // between two of the above: opening, a play starting or ending
  Closing = 5,    // the window is about to go; final
};

// Why a play ended. Completed is also the value while a play runs.
enum class StopReason : int32_t {
  Completed = 0,
  StoppedByUser = 1,
  StoppedByClose = 2,
  Lost = 3,
  TimeLimit = 4,
};

// A play is running: FirstTry, SecondTry or LastTry.
constexpr bool IsPlaying(PlayState state) {
  return state == PlayState::FirstTry || state == PlayState::SecondTry ||
         state == PlayState::LastTry;
}

}  // namespace zunta
