#pragma once

#include <QTemporaryDir>
#include <memory>

namespace zunta {

struct ApplicationState;

// A temporary program folder with a few players, their results and a small game library, for
// showing the players and statistics dialogs as a player would see them.
class SamplePlayers {
 public:
  SamplePlayers();
  ~SamplePlayers();

  ApplicationState& State() { return *state_; }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<ApplicationState> state_;
};

}  // namespace zunta
