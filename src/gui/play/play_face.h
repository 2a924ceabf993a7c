#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <cstdint>

#include "core/play/timeline_scale.h"
#include "gui/controls/color_value.h"

namespace zunta {

// How a try lamp looks.
enum class LampLook { kOff, kOn, kUsed, kFailed };

// The stretches of a play that decide which of the window's commands the player has.
enum class PlayPhase {
  kFree,      // no play: free arrangement and every command; the start button has the focus
  kStarting,  // a play was started and waits for its first try: no command but stopping it
  kCounting,  // the play runs: the stop button has the focus
  kEnding,    // the end-of-play wait: the dialogs again, but no other play or game yet
};

// What the play on the table shows and sounds through the window around it: the message strip,
// the task box, the line above the table, the record lines, the cues, the commands of each phase,
// the time bar, the try lamps and a screen reader's voice. The window implements it; a test records
// it.
class PlayFace {
 public:
  virtual ~PlayFace() = default;

  // The message strip: shown for `ms` milliseconds, shown until hidden, hidden.
  virtual void Message(const QString& text, ColorValue color, int32_t ms) = 0;
  virtual void MessageShow(const QString& text, ColorValue color) = 0;
  virtual void MessageHide() = 0;
  // The task box below the table, in the game's font.
  virtual void ShowTask(const QString& text) = 0;
  virtual void ShowTaskFont(const QFont& font) = 0;
  // The line above the table: the game's subtitle between plays, the question during one.
  virtual void ShowSubtitle(const QString& text, const QString& tip) = 0;
  // The caption and title from the current pseudonym, after a game is loaded.
  virtual void ShowCurrentUser() = 0;
  virtual void ShowRecords(const QString& gameRecord, const QString& personalRecord) = 0;
  // An event cue by its number (the window's sound switches decide whether it plays), and a cue
  // of the time sound player by its name.
  virtual void PlayCue(int cue) = 0;
  virtual void PlayTimeCue(const char* name) = 0;
  virtual void ShowPhase(PlayPhase phase) = 0;
  virtual void ShowLamps(const std::array<LampLook, 3>& lamps) = 0;
  // The time bar: its ranges, and its clock started, stopped and read in hundredths.
  virtual void ShowTimeRanges(const TimeRangeEnds& ends) = 0;
  virtual void StartClock() = 0;
  virtual void StopClock() = 0;
  virtual int64_t ClockHundredths() const = 0;
  // Says `text` to a screen reader: what a pupil who cannot see the table must hear of the play.
  virtual void Announce(const QString& text) = 0;
};

}  // namespace zunta
