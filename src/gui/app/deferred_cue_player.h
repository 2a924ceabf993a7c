#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/controls/cue_player.h"

namespace zunta {

// A cue player whose real player is made later than the window that holds it: making a sound
// player asks the sound system for its devices, which takes a connection to the sound server, and
// start-up need not wait for that before the main window shows. The real player is made by
// Prepare() or by the first cue, whichever comes first, and only once; when none can be made,
// every cue is skipped.
class DeferredCuePlayer final : public CuePlayer {
 public:
  using Maker = std::function<std::unique_ptr<CuePlayer>()>;

  explicit DeferredCuePlayer(Maker make);

  void Prepare();
  void PlayCue(const std::string& name) override;

 private:
  Maker make_;  // empty once used
  std::unique_ptr<CuePlayer> player_;
};

}  // namespace zunta
