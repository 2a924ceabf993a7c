#include "core/play/play_round.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zunta {
namespace {

using Choice = PlayRound::Choice;

// A round that has started a play over `order` and is counting.
PlayRound Playing(std::vector<int32_t> order) {
  PlayRound round;
  round.Opened();
  round.OpeningEnded();
  EXPECT_TRUE(round.Start());
  round.SetOrder(std::move(order));
  round.Advance();
  EXPECT_TRUE(round.BeginCounting());
  return round;
}

// The states of a window's life: opening waits, a start waits 500 ms before the first try, the
// end waits before free arrangement, a close request only from Idle.
TEST(PlayRound, StatesFollowTheWindowsEvents) {
  PlayRound round;
  round.Opened();
  EXPECT_EQ(round.State(), PlayState::Waiting);
  EXPECT_FALSE(round.Start());  // a start while opening does nothing
  EXPECT_FALSE(round.RequestClose());
  round.OpeningEnded();
  EXPECT_EQ(round.State(), PlayState::Idle);
  ASSERT_TRUE(round.Start());
  EXPECT_EQ(round.State(), PlayState::Waiting);
  EXPECT_EQ(round.Grade(), 6);
  EXPECT_FALSE(
      round.Start());  // a second start press, even while the order is drawn, finds Waiting
  round.SetOrder({0, 2, 1});
  EXPECT_EQ(round.Advance(), 2);
  EXPECT_EQ(round.NextPart(), 1);
  ASSERT_TRUE(round.BeginCounting());
  EXPECT_EQ(round.State(), PlayState::FirstTry);
  EXPECT_FALSE(round.RequestClose());  // the window stops the play instead
  EXPECT_EQ(round.Stop(StopReason::StoppedByClose), PlayState::FirstTry);
  EXPECT_EQ(round.State(), PlayState::Waiting);
  EXPECT_EQ(round.Reason(), StopReason::StoppedByClose);
  EXPECT_EQ(round.Press("x", "x", 1), Choice::kNone);  // presses in Waiting do nothing
  round.WaitEnded();
  EXPECT_EQ(round.State(), PlayState::Idle);
  EXPECT_TRUE(round.RequestClose());
  EXPECT_EQ(round.State(), PlayState::Closing);
  EXPECT_FALSE(round.Start());
}

// Right presses place the parts in order and complete definitions one by one; the last part of
// the last definition wins the play.
TEST(PlayRound, RightPressesCompleteDefinitionsThenThePlay) {
  PlayRound round = Playing({0, 2, 1});
  EXPECT_EQ(round.CurrentDefinition(), 2);
  EXPECT_EQ(round.Press("a", "a", 2), Choice::kPartPlaced);
  EXPECT_EQ(round.NextPart(), 2);
  EXPECT_EQ(round.Press("b", "b", 2), Choice::kDefinitionDone);
  EXPECT_EQ(round.Advance(), 1);
  EXPECT_EQ(round.NextPart(), 1);
  EXPECT_EQ(round.Press("c", "c", 1), Choice::kPlayCompleted);
  EXPECT_EQ(round.State(), PlayState::FirstTry);  // the window stops the play for Completed
  EXPECT_EQ(round.Stop(StopReason::Completed), PlayState::FirstTry);
  EXPECT_EQ(round.Reason(), StopReason::Completed);
}

// Wrong presses cost the tries of the whole play, start the definition again and lose on the
// third; a tile whose text equals the due part's is a right press.
TEST(PlayRound, WrongPressesSpendTheTries) {
  PlayRound round = Playing({0, 1, 2});
  EXPECT_EQ(round.Press("это", "это", 3), Choice::kPartPlaced);
  EXPECT_EQ(round.Press("вид", "это", 3), Choice::kSecondTry);
  EXPECT_EQ(round.State(), PlayState::SecondTry);
  EXPECT_EQ(round.NextPart(), 1);
  EXPECT_EQ(round.Press("a", "a", 1), Choice::kDefinitionDone);
  EXPECT_EQ(round.Advance(), 2);
  EXPECT_EQ(round.State(), PlayState::SecondTry);  // a lost try stays lost
  EXPECT_EQ(round.Press("x", "y", 2), Choice::kLastTry);
  EXPECT_EQ(round.State(), PlayState::LastTry);
  EXPECT_EQ(round.Press("x", "y", 2), Choice::kLost);
}

// The grade falls as the ranges pass; ranges outside a play change nothing.
TEST(PlayRound, GradeFallsWithTheRanges) {
  PlayRound round = Playing({0, 1});
  const std::vector<std::pair<TimeRange, int32_t>> steps = {{TimeRange::S, 5},
                                                            {TimeRange::Five, 4},
                                                            {TimeRange::Four, 3},
                                                            {TimeRange::Three, 2},
                                                            {TimeRange::Two, 1}};
  for (const auto& [range, grade] : steps) {
    round.RangePassed(range);
    EXPECT_EQ(round.Grade(), grade);
  }
  round.Stop(StopReason::TimeLimit);
  round.WaitEnded();
  ASSERT_TRUE(round.Start());
  EXPECT_EQ(round.Grade(), 6);
  round.RangePassed(TimeRange::S);  // still waiting for the count to begin
  EXPECT_EQ(round.Grade(), 6);
}

// A game without definitions lays out nothing; the play can only be stopped.
TEST(PlayRound, GameWithoutDefinitions) {
  PlayRound round;
  round.Opened();
  round.OpeningEnded();
  ASSERT_TRUE(round.Start());
  round.SetOrder({0});
  EXPECT_EQ(round.Advance(), 0);
  EXPECT_EQ(round.CurrentDefinition(), 0);
  ASSERT_TRUE(round.BeginCounting());
  EXPECT_EQ(round.Press("a", "", 0), Choice::kNone);
  EXPECT_EQ(round.Stop(StopReason::StoppedByUser), PlayState::FirstTry);
}

}  // namespace
}  // namespace zunta
