#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/play/play_state.h"
#include "core/play/timeline_scale.h"

namespace zunta {

// The play state machine of the main window with the grade, the order of definitions and the due
// part, apart from any widget: the window calls it at each event and carries out what it answers
// (layouts, messages, lamps, sounds, timers).
class PlayRound {
 public:
  // What a press on a part tile during a play comes to.
  enum class Choice {
    kNone,            // no play running, or the tile is not one of the definition's
    kPartPlaced,      // right, more parts of this definition are due
    kDefinitionDone,  // right, the definition is complete and the next one is laid out
    kPlayCompleted,   // right, the last part of the last definition: the play is won
    kSecondTry,       // wrong on the first try: the same definition again
    kLastTry,         // wrong on the second try: again, with the whole definition shown
    kLost,            // wrong on the last try: the play is lost
  };

  PlayState State() const { return state_; }
  StopReason Reason() const { return reason_; }
  int32_t Grade() const { return grade_; }
  int32_t NextPart() const { return nextPart_; }
  int32_t OrderPosition() const { return orderPosition_; }
  // The definition being assembled, 0 before the first or when the game has none.
  int32_t CurrentDefinition() const;

  // The window has opened (Waiting) and its opening wait has ended (Idle).
  void Opened() { state_ = PlayState::Waiting; }
  void OpeningEnded();

  // GameStart: grade 6 and Waiting, so that nothing else starts while the order is drawn. False,
  // changing nothing, unless Idle.
  bool Start();
  // The play's order of definitions, as RandomOrder gives it (element 0 unused); none drawn yet.
  void SetOrder(std::vector<int32_t> definitionOrder);
  // The start's wait has ended: FirstTry. False unless a start is waiting.
  bool BeginCounting();
  // The next definition of the order becomes current, its first part due; its number, or 0 when
  // the order is used up (a game without definitions).
  int32_t Advance();

  // A press on a part tile whose caption is `caption`, while `due` is the text of the due part
  // and the definition has `partCount` parts. Right means the caption equals the due part, so a
  // tile with the same text as the due one is as good as it.
  Choice Press(const std::string& caption, const std::string& due, int32_t partCount);

  // A range of the time indicator has passed: the grade falls to 5, 4, 3, 2 and, at the time
  // limit, 1 (the caller then stops the play for TimeLimit). Only while a play runs.
  void RangePassed(TimeRange range);

  // GameStop for `reason`: the play state before it, which decides among the outcomes; the state
  // becomes Waiting.
  PlayState Stop(StopReason reason);
  // The end-of-play wait is over: Idle.
  void WaitEnded();
  // A close request: true when the window is to close (Idle becomes Closing); during a play the
  // caller stops the play instead (StoppedByClose).
  bool RequestClose();

 private:
  PlayState state_ = PlayState::Waiting;
  StopReason reason_ = StopReason::Completed;
  int32_t grade_ = 6;
  std::vector<int32_t> order_{0};
  int32_t orderPosition_ = 0;
  int32_t nextPart_ = 1;
};

}  // namespace zunta
