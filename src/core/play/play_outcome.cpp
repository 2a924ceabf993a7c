/*
 * Turns the reason a play stopped into an outcome, and the outcome into the message, colour,
 * lamps, timer and cue for the window to carry out. StoresResult comes before ChooseOutcome,
 * because the latter works with what storing the play answered. Both need the state from before
 * the stop, as that alone tells a win on the last try from the other wins.
 */
#include "core/play/play_outcome.h"

#include "core/play/play_cue.h"

namespace zunta {

bool StoresResult(StopReason reason, PlayState before) {
  return reason == StopReason::Completed && before != PlayState::LastTry;
}

PlayOutcome ChooseOutcome(StopReason reason, PlayState before, Currency elapsed, Currency gameBest,
                          bool isBest) {
  switch (reason) {
    case StopReason::Completed:
      // Tested before the records, since such a win isn't stored and the best times say nothing
      // about it.
      if (before == PlayState::LastTry) return PlayOutcome::kWonOnLastTry;
      // A zero gameBest would otherwise never be beaten or compared sensibly, so a game's first
      // stored play goes on to isBest. An elapsed time equal to gameBest does the same.
      if (gameBest != Currency() && elapsed < gameBest) return PlayOutcome::kNewGameRecord;
      return isBest ? PlayOutcome::kPersonalRecord : PlayOutcome::kPlainWin;
    case StopReason::Lost:
      return PlayOutcome::kLost;
    case StopReason::TimeLimit:
      return PlayOutcome::kTimeLimit;
    case StopReason::StoppedByUser:
    case StopReason::StoppedByClose:
      return PlayOutcome::kStopped;
  }
  // Reached only by a value outside the enumerators, which then counts as a stopped play.
  return PlayOutcome::kStopped;
}

OutcomeActions ActionsFor(PlayOutcome outcome, const OutcomeSounds& sounds) {
  OutcomeActions a;
  switch (outcome) {
    case PlayOutcome::kWonOnLastTry:
      // The list fills the fields in their declared order up to timerMs and resets cue to -1, so
      // cue has to be set after it.
      a = {"Игра закончена", kColorLastTry, 2700, LampChange::kNone, EndTimer::kWait, 2700};
      a.cue = sounds.applause ? kCueClaps : kCueInsert;
      break;
    case PlayOutcome::kNewGameRecord: {
      const bool applause = sounds.applause;
      // The message time is fixed, but the wait follows the switch: 7000 ms with applause, 2000
      // without.
      a = {"Игра закончена: Новый рекорд игры",
           kColorRight,
           7000,
           LampChange::kNone,
           EndTimer::kApplause,
           applause ? 7000 : 2000};
      a.cue = applause ? kCueApplause : kCueInsert;
      break;
    }
    case PlayOutcome::kPersonalRecord: {
      const bool applause = sounds.applause;
      a = {"Игра закончена: Личный рекорд", kColorRight, 6000, LampChange::kNone, EndTimer::kClaps,
           applause ? 6000 : 2000};
      a.cue = applause ? kCueClaps : kCueInsert;
      break;
    }
    case PlayOutcome::kPlainWin: {
      const bool winner = sounds.winner;
      a = {"Игра закончена: Вы выиграли", kColorRight, 2700, LampChange::kNone, EndTimer::kWait,
           winner ? 2700 : 2000};
      // With the winner sound off no event cue plays, yet the time sound player still gets its
      // "INSERT".
      a.cue = winner ? kCueWinner : -1;
      a.timeCueInsert = true;
      break;
    }
    case PlayOutcome::kLost: {
      const bool loser = sounds.loser;
      a = {"Игра закончена: Вы проиграли",
           kColorWrong,
           2700,
           LampChange::kToUsed,
           EndTimer::kWait,
           loser ? 2700 : 1000};
      a.cue = loser ? kCueLoser : kCueRemove;
      break;
    }
    case PlayOutcome::kTimeLimit:
      // No cue is chosen here, so it keeps -1, and no sound switch shortens the wait.
      a = {"Игра закончена: Истек лимит времени",
           kColorWrong,
           2700,
           LampChange::kToFailed,
           EndTimer::kWait,
           2700};
      break;
    case PlayOutcome::kStopped: {
      const bool boo = sounds.boo;
      a = {"", 0, 0, LampChange::kToFailed, EndTimer::kWait, boo ? 4500 : 1000};
      a.cue = boo ? kCueBoo : kCueRemove;
      break;
    }
  }
  return a;
}

}  // namespace zunta
