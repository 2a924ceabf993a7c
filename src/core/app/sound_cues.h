#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/app/switch_table.h"
#include "core/play/play_cue.h"
#include "core/play/play_outcome.h"

namespace zunta {

// The eighteen cue names that the event sound player is given, by cue number.
using SoundCueTable = std::array<std::string, kCueCount>;

// The table for the switches: the voice cues in the female ("F…") or male ("M…") voice by the
// voice switch, cue 5 "APPSTART" or "GAMELOAD" by switch 13.
SoundCueTable BuildSoundCues(const SoundSwitchValues& switches);

// Whether cue `cue` is to be played now: its governing switch is on (switch 2, for the game-load
// cue, must hold exactly 1), or no switch governs it.
bool CueAllowed(int cue, const SoundSwitchValues& switches);

// Which of the sounds that end a play the switches let play.
OutcomeSounds OutcomeSoundsFor(const SoundSwitchValues& switches);

// The switch that governs the cue, if any.
std::optional<SwitchIndex> GoverningSwitch(int cue);

}  // namespace zunta
