#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_library.h"
#include "core/game/zunta_game.h"

namespace zunta {

// A game file's bytes checked where they will lie: written into a hidden folder inside a library
// folder, under a numbered folder name that the scan takes, and judged by the library scan itself,
// so that what is accepted is exactly what the library will list. The hidden folder is removed with
// what is left in it when the object goes; Place moves the checked game folder out of it first.
class GameStaging {
 public:
  // Makes the hidden folder inside Library (a folder text ending in a separator; made with its
  // parents when missing) and checks Bytes there as NNN-Name/index.vlk. Game is the scratch record.
  GameStaging(const std::string& Library, std::string_view Bytes, std::string_view Name,
              ZUNTAGame& Game);
  ~GameStaging();
  GameStaging(const GameStaging&) = delete;
  GameStaging& operator=(const GameStaging&) = delete;

  // False when the bytes could not be written at all (Error says why, a <cerrno> number).
  bool Written() const { return written_; }
  int Error() const { return error_; }
  // The game as the scan lists it, or nullopt with Skip saying why it would not be listed.
  const std::optional<GameEntry>& Checked() const { return checked_; }
  LibrarySkip Skip() const { return skip_; }

  // Moves the checked game folder into the library as NNN-Name, NNN the next free number of the
  // library and of the folders AlsoNumbered (libraries listed before it, whose numbers it
  // continues); another writer taking the number first makes it try the next. The placed entry,
  // or nullopt with Error set (0 when no number 001 to 999 is free).
  std::optional<GameEntry> Place(const std::vector<std::string>& AlsoNumbered = {});

 private:
  std::string library_;
  std::string name_;
  std::string hidden_;
  std::string staged_;
  bool made_ = false;
  bool written_ = false;
  int error_ = 0;
  std::optional<GameEntry> checked_;
  LibrarySkip skip_ = LibrarySkip::Unreadable;
};

}  // namespace zunta
