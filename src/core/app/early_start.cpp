#include "core/app/early_start.h"

#include <utility>

#include "core/app/environment.h"
#include "core/game/game_libraries.h"
#include "core/game/zunta_game.h"

namespace zunta {

EarlyStart::EarlyStart(const std::string& AppFolder, const XdgEnvironment& Environment)
    : locations_(ChooseDataLocations(AppFolder, Environment)) {
  // The thread reads only copies, so that nothing it touches changes under it.
  worker_ = std::thread([this, data = locations_.DataFolder, user = locations_.UserDataFolder] {
    try {
      ZUNTAGame scratch;
      // No window exists yet whose messages the scan could keep flowing.
      ScanGameLibraries(data, user, scratch, games_, {});
    } catch (...) {
      failure_ = std::current_exception();
    }
  });
}

EarlyStart::~EarlyStart() {
  Join();
}

EarlyStart EarlyStart::ForThisProgram() {
  return EarlyStart(ProgramFolder(), CurrentXdgEnvironment());
}

void EarlyStart::Join() {
  if (worker_.joinable()) worker_.join();
}

std::vector<GameEntry> EarlyStart::TakeGames() {
  Join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return std::exchange(games_, {});
}

}  // namespace zunta
