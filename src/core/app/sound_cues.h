#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/app/switch_table.h"

namespace zunta {

// The eighteen cue names that the event sound player is given, by cue number.
inline constexpr int kCueCount = 18;
using SoundCueTable = std::array<std::string, kCueCount>;

enum CueNumber : int {
  kCueAppStart = 0,
  kCueAppClose = 1,
  kCueApplause = 2,
  kCueClaps = 3,
  kCueBoo = 4,
  kCueGameLoad = 5,
  kCueRight = 6,
  kCueWrong = 7,
  kCueWinner = 8,
  kCueLoser = 9,
  kCueRecord = 10,
  kCueInsert = 11,
  kCueRemove = 12,
  kCueLogOn = 13,
  kCueLogOff = 14,
  kCueTry1 = 15,
  kCueTry2 = 16,
  kCueTry3 = 17,
};

// The table for the switches: the voice cues in the female ("F…") or male ("M…") voice by the
// voice switch, cue 5 "APPSTART" or "GAMELOAD" by switch 13.
SoundCueTable BuildSoundCues(const SoundSwitchValues& switches);

// Whether cue `cue` is to be played now: its governing switch is on (switch 2, for the game-load
// cue, must hold exactly 1), or no switch governs it.
bool CueAllowed(int cue, const SoundSwitchValues& switches);

// The switch that governs the cue, if any.
std::optional<SwitchIndex> GoverningSwitch(int cue);

}  // namespace zunta
