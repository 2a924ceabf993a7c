/*
 * Checks what follows the end of a play, from picking its outcome to the text and sound that go
 * with it. The stop reason, the state before the stop and the times pick a PlayOutcome; that
 * outcome and the flags drawn from the sound switches then give the message, lamps, timer and cue.
 * A cue is an index into a table of sound names, and a separate guard decides from the switches
 * whether it may play. Each test builds its own values and compares them with literals, so a
 * changed text or duration has to be changed here as well.
 */
#include "core/play/play_outcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/sound_cues.h"
#include "core/play/record_lines.h"

namespace zunta {
namespace {

// One whole Currency unit is a hundredth of a second, so 543 is shown as 5,43.
Currency Hundredths(int64_t value) {
  return Currency::FromWhole(value);
}

SoundSwitchValues AllSwitches(int32_t value) {
  SoundSwitchValues switches;
  switches.fill(value);
  return switches;
}

// Which outcome a play comes to, and whether it is stored.
TEST(PlayOutcome, ChoosesTheRowFromTheStopAndTheStore) {
  // The state before the stop is the one PlayRound::Stop returns, since the round itself is
  // already Waiting by then. Times are in hundredths, and a gameBest of 0 means that the game has
  // no record yet.
  struct Case {
    const char* what;
    StopReason reason;
    PlayState before;
    int64_t elapsed, gameBest;
    bool isBest;
    PlayOutcome outcome;
    bool stored;
  };
  // The rows fix an order of precedence. Winning on the last try outranks both records: 100
  // against 900 with isBest set is still kWonOnLastTry and is not stored. Next comes the game's
  // record, which needs a strictly smaller time, so 900 against 900 falls through to the personal
  // one. With no game record, 900 against 0 is a plain win.
  const std::vector<Case> cases = {
      {"first play of the game", StopReason::Completed, PlayState::FirstTry, 900, 0, false,
       PlayOutcome::kPlainWin, true},
      {"faster than the game's best", StopReason::Completed, PlayState::SecondTry, 800, 900, true,
       PlayOutcome::kNewGameRecord, true},
      {"beats another's best though own first", StopReason::Completed, PlayState::FirstTry, 800,
       900, false, PlayOutcome::kNewGameRecord, true},
      {"equal to the game's best, own best beaten", StopReason::Completed, PlayState::FirstTry, 900,
       900, true, PlayOutcome::kPersonalRecord, true},
      {"own best beaten, game's best not", StopReason::Completed, PlayState::FirstTry, 950, 900,
       true, PlayOutcome::kPersonalRecord, true},
      {"slower than both", StopReason::Completed, PlayState::FirstTry, 990, 900, false,
       PlayOutcome::kPlainWin, true},
      {"won on the last try", StopReason::Completed, PlayState::LastTry, 100, 900, true,
       PlayOutcome::kWonOnLastTry, false},
      {"lost", StopReason::Lost, PlayState::LastTry, 100, 900, false, PlayOutcome::kLost, false},
      {"time limit", StopReason::TimeLimit, PlayState::FirstTry, 100, 0, false,
       PlayOutcome::kTimeLimit, false},
      {"stop button", StopReason::StoppedByUser, PlayState::FirstTry, 100, 0, false,
       PlayOutcome::kStopped, false},
      {"close request", StopReason::StoppedByClose, PlayState::SecondTry, 100, 0, false,
       PlayOutcome::kStopped, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StoresResult(c.reason, c.before), c.stored);
    EXPECT_EQ(
        ChooseOutcome(c.reason, c.before, Hundredths(c.elapsed), Hundredths(c.gameBest), c.isBest),
        c.outcome);
  }
}

// Message, lamps, timer and sound of every outcome, with the governing switch on and off.
TEST(PlayOutcome, ActionsFollowTheSwitches) {
  struct Case {
    PlayOutcome outcome;
    std::string message;
    uint32_t color;
    int32_t messageMs;
    LampChange lamps;
    EndTimer timer;
    int32_t onMs, offMs;
    int onCue, offCue;
  };
  // A cue of -1 means no sound. A stopped play has no message, yet its timer still runs, for 4500
  // or 1000 ms.
  const std::vector<Case> cases = {
      {PlayOutcome::kWonOnLastTry, "Игра закончена", kColorLastTry, 2700, LampChange::kNone,
       EndTimer::kWait, 2700, 2700, kCueClaps, kCueInsert},
      {PlayOutcome::kNewGameRecord, "Игра закончена: Новый рекорд игры", kColorRight, 7000,
       LampChange::kNone, EndTimer::kApplause, 7000, 2000, kCueApplause, kCueInsert},
      {PlayOutcome::kPersonalRecord, "Игра закончена: Личный рекорд", kColorRight, 6000,
       LampChange::kNone, EndTimer::kClaps, 6000, 2000, kCueClaps, kCueInsert},
      {PlayOutcome::kPlainWin, "Игра закончена: Вы выиграли", kColorRight, 2700, LampChange::kNone,
       EndTimer::kWait, 2700, 2000, kCueWinner, -1},
      {PlayOutcome::kLost, "Игра закончена: Вы проиграли", kColorWrong, 2700, LampChange::kToUsed,
       EndTimer::kWait, 2700, 1000, kCueLoser, kCueRemove},
      {PlayOutcome::kTimeLimit, "Игра закончена: Истек лимит времени", kColorWrong, 2700,
       LampChange::kToFailed, EndTimer::kWait, 2700, 2700, -1, -1},
      {PlayOutcome::kStopped, "", 0, 0, LampChange::kToFailed, EndTimer::kWait, 4500, 1000, kCueBoo,
       kCueRemove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Both passes expect the same message, color, lamps and timer kind; just the duration and the
    // cue may depend on the switches.
    for (const bool on : {true, false}) {
      const OutcomeActions a = ActionsFor(c.outcome, OutcomeSoundsFor(AllSwitches(on ? 1 : 0)));
      EXPECT_EQ(a.message, c.message);
      EXPECT_EQ(a.color, c.color);
      EXPECT_EQ(a.messageMs, c.messageMs);
      EXPECT_EQ(a.lamps, c.lamps);
      EXPECT_EQ(a.timer, c.timer);
      EXPECT_EQ(a.timerMs, on ? c.onMs : c.offMs);
      EXPECT_EQ(a.cue, on ? c.onCue : c.offCue);
      EXPECT_EQ(a.timeCueInsert, c.outcome == PlayOutcome::kPlainWin);
    }
  }
}

// The cue names by voice and by switch 13, and which switch lets each cue play.
TEST(SoundCues, TableAndGuards) {
  SoundSwitchValues switches = AllSwitches(0);
  SoundCueTable cues = BuildSoundCues(switches);
  EXPECT_EQ(cues[kCueRight], "MRIGHT");
  EXPECT_EQ(cues[kCueTry3], "MTRY3");
  EXPECT_EQ(cues[kCueGameLoad], "GAMELOAD");
  EXPECT_EQ(cues[kCueLogOff], "LOGOFF");
  switches[kSwitchSoundFemale] = 1;
  // The value 5 shows that this switch needs no exact 1 to replace the game-load name.
  switches[kSwitchLoadAsStart] = 5;
  cues = BuildSoundCues(switches);
  EXPECT_EQ(cues[kCueRight], "FRIGHT");
  EXPECT_EQ(cues[kCueRecord], "FRECORD");
  EXPECT_EQ(cues[kCueGameLoad], "APPSTART");
  EXPECT_EQ(cues[kCueAppClose], "APPCLOSE");

  const SoundSwitchValues off = AllSwitches(0);
  EXPECT_TRUE(CueAllowed(kCueInsert, off));  // snapping sounds with every switch off
  EXPECT_TRUE(CueAllowed(kCueRemove, off));
  EXPECT_FALSE(CueAllowed(kCueRight, off));
  // The value 2 tells the two rules apart: it is on for a test against 0 but fails a test for
  // exactly 1.
  SoundSwitchValues two = AllSwitches(2);
  EXPECT_TRUE(CueAllowed(kCueRight, two));      // any value but 0 is on
  EXPECT_FALSE(CueAllowed(kCueGameLoad, two));  // the game-load switch must hold exactly 1
  two[kSwitchSoundLoad] = 1;
  EXPECT_TRUE(CueAllowed(kCueGameLoad, two));
  // Indexes just outside the table are refused even with the switches on; -1 is also what
  // ActionsFor gives for no sound.
  EXPECT_FALSE(CueAllowed(kCueCount, two));
  EXPECT_FALSE(CueAllowed(-1, two));

  // Each sound that ends a play follows its own switch and no other.
  const struct {
    SwitchIndex index;
    // A pointer to member lets the loops below pair each switch with its flag.
    bool OutcomeSounds::*sound;
  } governors[] = {{kSwitchSoundApplause, &OutcomeSounds::applause},
                   {kSwitchSoundWinner, &OutcomeSounds::winner},
                   {kSwitchSoundLoser, &OutcomeSounds::loser},
                   {kSwitchSoundBoo, &OutcomeSounds::boo}};
  for (const auto& one : governors) {
    SoundSwitchValues only = AllSwitches(0);
    only[one.index] = 3;
    const OutcomeSounds sounds = OutcomeSoundsFor(only);
    for (const auto& other : governors) {
      // With one switch on, its own flag must be true and the other three false, which makes
      // sixteen checks in all.
      EXPECT_EQ(sounds.*(other.sound), other.index == one.index) << one.index << " " << other.index;
    }
  }
}

// The record lines under the table.
TEST(RecordLines, ShowNoneOrTheTime) {
  EXPECT_EQ(GameRecordLine(Currency(), ""), "Рекорд игры: нет");
  EXPECT_EQ(GameRecordLine(Hundredths(543), "Кира"), "Рекорд игры: 5,43 (Кира)");
  // Halves round to the even hundredth: 6543.5 becomes 6544, shown as 1:05,44, while 6542.5 below
  // becomes 6542, shown as 1:05,42.
  EXPECT_EQ(GameRecordLine(Currency::FromDouble(6543.5), "Ян"), "Рекорд игры: 1:05,44 (Ян)");
  EXPECT_EQ(PersonalRecordLine(Currency()), "Личный рекорд: нет");
  EXPECT_EQ(PersonalRecordLine(Currency::FromDouble(6542.5)), "Личный рекорд: 1:05,42");
}

}  // namespace
}  // namespace zunta
