/*
 * Runs a play through its states: Start, SetOrder, BeginCounting, then Advance for each definition
 * and Press for each tile, until Stop and WaitEnded lead back to Idle. Press only reports a win or
 * a loss; the play goes on until the caller calls Stop. Element 0 of the order is a filler, so
 * position 0 means that no definition is current.
 */
#include "core/play/play_round.h"

#include <utility>

namespace zunta {

int32_t PlayRound::CurrentDefinition() const {
  if (orderPosition_ < 1 || static_cast<size_t>(orderPosition_) >= order_.size()) return 0;
  return order_[static_cast<size_t>(orderPosition_)];
}

void PlayRound::OpeningEnded() {
  if (state_ == PlayState::Waiting) state_ = PlayState::Idle;
}

bool PlayRound::Start() {
  if (state_ != PlayState::Idle) return false;
  grade_ = 6;
  state_ = PlayState::Waiting;
  // Drops the previous play's order, so Advance answers 0 until SetOrder brings a new one.
  order_.assign(1, 0);
  orderPosition_ = 0;
  nextPart_ = 1;
  reason_ = StopReason::Completed;
  return true;
}

void PlayRound::SetOrder(std::vector<int32_t> definitionOrder) {
  order_ = std::move(definitionOrder);
  if (order_.empty()) order_.push_back(0);
  orderPosition_ = 0;
}

bool PlayRound::BeginCounting() {
  if (state_ != PlayState::Waiting) return false;
  state_ = PlayState::FirstTry;
  return true;
}

int32_t PlayRound::Advance() {
  nextPart_ = 1;
  // With the order {0, 2, 1} three calls answer 2, 1 and 0; the last leaves the position
  // unchanged.
  if (static_cast<size_t>(orderPosition_) + 1 >= order_.size()) return 0;
  ++orderPosition_;
  return CurrentDefinition();
}

PlayRound::Choice PlayRound::Press(const std::string& caption, const std::string& due,
                                   int32_t partCount) {
  if (!IsPlaying(state_) || partCount < 1) return Choice::kNone;
  if (caption == due) {
    if (nextPart_ < partCount) {
      ++nextPart_;
      return Choice::kPartPlaced;
    }
    // nextPart_ stays on the last part here; Advance sets it back to 1.
    if (static_cast<size_t>(orderPosition_) + 1 >= order_.size()) return Choice::kPlayCompleted;
    return Choice::kDefinitionDone;
  }
  // A wrong tile restarts the same definition from its first part. On the last try the state stays
  // LastTry, so a following Stop returns it.
  nextPart_ = 1;
  switch (state_) {
    case PlayState::FirstTry:
      state_ = PlayState::SecondTry;
      return Choice::kSecondTry;
    case PlayState::SecondTry:
      state_ = PlayState::LastTry;
      return Choice::kLastTry;
    default:
      return Choice::kLost;
  }
}

void PlayRound::RangePassed(TimeRange range) {
  if (!IsPlaying(state_)) return;
  // The grade is set outright rather than lowered by one, so it comes out right even when an
  // earlier range was never reported.
  switch (range) {
    case TimeRange::S:
      grade_ = 5;
      break;
    case TimeRange::Five:
      grade_ = 4;
      break;
    case TimeRange::Four:
      grade_ = 3;
      break;
    case TimeRange::Three:
      grade_ = 2;
      break;
    case TimeRange::Two:
      grade_ = 1;
      break;
  }
}

PlayState PlayRound::Stop(StopReason reason) {
  const PlayState before = state_;
  reason_ = reason;
  state_ = PlayState::Waiting;
  return before;
}

void PlayRound::WaitEnded() {
  if (state_ == PlayState::Waiting) state_ = PlayState::Idle;
}

bool PlayRound::RequestClose() {
  if (state_ != PlayState::Idle) return false;
  state_ = PlayState::Closing;
  return true;
}

}  // namespace zunta
