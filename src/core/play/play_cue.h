#pragma once

namespace zunta {

// The cues of the event sound player, by number: what happened, not the sound file that says it
// (core/app names the files by the voice switch and decides, by the sound switches, which play).
inline constexpr int kCueCount = 18;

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

}  // namespace zunta
