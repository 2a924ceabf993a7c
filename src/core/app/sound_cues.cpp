/*
 * Derives from the sound switches which name each cue has and whether it may play. The names
 * depend on the voice switch and the load-as-start switch alone, so a table built earlier goes
 * stale when one of those changes. CueAllowed instead looks at the switches passed with each call,
 * using GoverningSwitch to find the one that counts.
 */
#include "core/app/sound_cues.h"

namespace zunta {

SoundCueTable BuildSoundCues(const SoundSwitchValues& switches) {
  SoundCueTable cues;
  const std::string voice = switches[kSwitchSoundFemale] != 0 ? "F" : "M";
  cues[kCueAppStart] = "APPSTART";
  cues[kCueAppClose] = "APPCLOSE";
  cues[kCueApplause] = "APPLAUSE";
  cues[kCueClaps] = "CLAPS";
  cues[kCueBoo] = "BOO";
  // Only the name changes here. Permission still comes from kSwitchSoundLoad, so "APPSTART" can
  // sound at a game load while kSwitchSoundStart is off.
  cues[kCueGameLoad] = switches[kSwitchLoadAsStart] != 0 ? "APPSTART" : "GAMELOAD";
  cues[kCueRight] = voice + "RIGHT";
  cues[kCueWrong] = voice + "WRONG";
  cues[kCueWinner] = voice + "WINNER";
  cues[kCueLoser] = voice + "LOSER";
  cues[kCueRecord] = voice + "RECORD";
  cues[kCueInsert] = "INSERT";
  cues[kCueRemove] = "REMOVE";
  cues[kCueLogOn] = "LOGON";
  cues[kCueLogOff] = "LOGOFF";
  cues[kCueTry1] = voice + "TRY1";
  cues[kCueTry2] = voice + "TRY2";
  cues[kCueTry3] = voice + "TRY3";
  return cues;
}

std::optional<SwitchIndex> GoverningSwitch(int cue) {
  switch (cue) {
    case kCueAppStart:
      return kSwitchSoundStart;
    case kCueAppClose:
      return kSwitchSoundClose;
    case kCueApplause:
    case kCueClaps:
      return kSwitchSoundApplause;
    case kCueBoo:
      return kSwitchSoundBoo;
    case kCueGameLoad:
      return kSwitchSoundLoad;
    case kCueRight:
      return kSwitchSoundRight;
    case kCueWrong:
      return kSwitchSoundWrong;
    case kCueWinner:
      return kSwitchSoundWinner;
    case kCueLoser:
      return kSwitchSoundLoser;
    case kCueTry3:
      return kSwitchSoundTry;
    // Cues without a switch and numbers that are no cue both end here, so nullopt does not prove
    // that the number is valid.
    default:
      return std::nullopt;
  }
}

OutcomeSounds OutcomeSoundsFor(const SoundSwitchValues& switches) {
  OutcomeSounds sounds;
  sounds.applause = switches[kSwitchSoundApplause] != 0;
  sounds.winner = switches[kSwitchSoundWinner] != 0;
  sounds.loser = switches[kSwitchSoundLoser] != 0;
  sounds.boo = switches[kSwitchSoundBoo] != 0;
  return sounds;
}

bool CueAllowed(int cue, const SoundSwitchValues& switches) {
  // Must come before the lookup, whose nullopt for an unknown number would otherwise count as
  // allowed.
  if (cue < 0 || cue >= kCueCount) return false;
  const std::optional<SwitchIndex> governor = GoverningSwitch(cue);
  if (!governor) return true;
  const int32_t value = switches[*governor];
  // A value of 2 silences the game-load cue but lets the other governed cues play.
  return cue == kCueGameLoad ? value == 1 : value != 0;
}

}  // namespace zunta
