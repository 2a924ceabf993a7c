#include <cstring>
#include <string>

#include "core/game/zunta_game.h"
#include "fuzz_targets.h"

namespace zunta::fuzz {

namespace {

// Looks at everything a read record holds, as the library scan and the game table would.
size_t Touch(const ZUNTAGame& game) {
  size_t seen = game.Texts().size() + game.ID().size() + game.Subtitle().size() +
                static_cast<size_t>(game.TSize() != 0) + static_cast<size_t>(game.TCharset() != 0);
  for (int32_t i = 0; i <= game.Count() + 1; ++i) {
    seen += game.Task(i).size() + game.TaskAssemble(i).size();
  }
  return seen;
}

bool SameRecord(const ZUNTAGame& a, const ZUNTAGame& b) {
  const float timeA = a.Time5();
  const float timeB = b.Time5();
  if (a.Texts() != b.Texts() || a.ID() != b.ID() || a.Count() != b.Count() ||
      std::memcmp(&timeA, &timeB, sizeof timeA) != 0) {
    return false;
  }
  for (int32_t i = 0; i <= a.Count(); ++i) {
    if (a.Task(i) != b.Task(i)) return false;
  }
  return true;
}

}  // namespace

void FuzzGameFile(std::string_view input, const std::string& folder) {
  StartAfresh(folder);
  const std::string path = folder + "index.vlk";
  WriteWhole(path, input);
  ZUNTAGame game;
  GameFileError error;
  if (!game.Read(path, error)) {
    if (error.Fault == GameFileFault::None || error.Reason.empty()) {
      FuzzFailure("game file", "a failed read without a reason");
    }
    return;
  }
  Touch(game);

  // What reads can be stored, and a stored record reads back as itself. The first store may
  // change texts (a byte that the code page lacks becomes '?'); from then on nothing changes.
  const std::string once = folder + "once.vlk";
  const std::string twice = folder + "twice.vlk";
  if (!game.Store(once)) FuzzFailure("game file", "a record that was read cannot be stored");
  ZUNTAGame again;
  if (!again.Read(once)) FuzzFailure("game file", "a stored record does not read");
  if (!again.Store(twice)) FuzzFailure("game file", "a record read back cannot be stored");
  ZUNTAGame third;
  if (!third.Read(twice) || !SameRecord(again, third) || ReadWhole(once) != ReadWhole(twice)) {
    FuzzFailure("game file", "storing a record read back changes it");
  }
}

}  // namespace zunta::fuzz
