#pragma once

#include <string>

namespace zunta {

// Plays a sound cue by its name and returns at once, while the sound plays on. The windows take
// their players as this interface, so that a test hands in one that records the names.
class CuePlayer {
 public:
  virtual ~CuePlayer() = default;
  virtual void PlayCue(const std::string& name) = 0;
};

}  // namespace zunta
