/*
 * Passes cues to a player made on first need.
 */
#include "gui/app/deferred_cue_player.h"

#include <utility>

namespace zunta {

DeferredCuePlayer::DeferredCuePlayer(Maker make) : make_(std::move(make)) {}

void DeferredCuePlayer::Prepare() {
  if (!make_) return;
  // Emptied before the call, so a maker that returns null or throws is not run again.
  const Maker make = std::exchange(make_, nullptr);
  player_ = make();
}

void DeferredCuePlayer::PlayCue(const std::string& name) {
  Prepare();
  if (player_ != nullptr) player_->PlayCue(name);
}

}  // namespace zunta
