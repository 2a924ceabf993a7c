#include "core/app/early_start.h"

#include <utility>

#include "core/app/environment.h"
#include "core/game/game_libraries.h"
#include "core/game/zunta_game.h"

namespace zunta {

EarlyStart::EarlyStart(const std::string& AppFolder, const XdgEnvironment& Environment)
    : EarlyStart(ChooseDataLocations(AppFolder, Environment)) {}

EarlyStart::EarlyStart(DataLocations Locations, Scan scan) : locations_(std::move(Locations)) {
  if (!scan) {
    scan = [](const DataLocations& where) {
      ZUNTAGame scratch;
      std::vector<GameEntry> games;
      // No window exists yet whose messages the scan could keep flowing.
      ScanGameLibraries(where.DataFolder, where.UserDataFolder, scratch, games, {});
      return games;
    };
  }
  // The thread reads only copies, so that nothing it touches changes under it.
  worker_ = std::thread([this, where = locations_, scan = std::move(scan)] {
    try {
      games_ = scan(where);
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
