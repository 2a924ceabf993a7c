#pragma once

#include <string>
#include <vector>

#include "core/app/data_locations.h"
#include "core/game/game_library.h"
#include "core/game/game_publishing.h"
#include "core/game/zunta_game.h"

namespace zunta {

// The game that the program was started with, as the desktop starts it for a game file opened in
// the file manager ("zunta FILE").
struct OpenedGame {
  int Index = 0;          // the entry of the library to lay out first; 0 when none was asked for
                          // or the file could not be had (start with entry 1 then)
  bool Added = false;     // the file was copied into the library and appended to it
  bool Replaced = false;  // it replaced the listed game Index, an earlier version of it
  std::string Message;    // "" or, in Russian, why the file was not opened, for a message box
};

// The game file that the program's arguments (those after its name, without the toolkit's own
// options) name: the first that does not begin with '-', or the one after "--"; "" when none.
std::string GameFileArgument(const std::vector<std::string>& Arguments);

// Finds the game of Path (a game file, or a game folder holding index.vlk) in List, the library
// as ScanGameLibraries left it (slot 0 empty). When Path is the game file of an entry, that entry
// is the answer. A file from elsewhere is checked as the library scan checks a game (it must read,
// hold a definition, an identifier and a subtitle); when it has the subtitle of a listed game, it
// is that game if its bytes are the same, and refused otherwise. A usable new game is copied into
// Locations.NewGamesFolder() (created when missing) as NNN-name/index.vlk, NNN being the next free
// number of both data folders, and appended to List, so that the next start lists it in the same
// place. The copy is checked where it lies before it gets its name, so no half-copied or unusable
// game is ever listed. Game is the scratch record, as for the scan. "" gives Index 0 and no
// Message.
OpenedGame OpenGameFile(const std::string& Path, const DataLocations& Locations, ZUNTAGame& Game,
                        std::vector<GameEntry>& List);

// Where a game opened from elsewhere may replace an earlier version of itself, and who decides.
struct GameReplacing {
  // Libraries besides Locations.NewGamesFolder() whose games may be replaced (the class folder's
  // Data when this user may write it); each a folder text ending in a separator.
  std::vector<std::string> Libraries;
  // Asked before a game is replaced; without it nothing is replaced, and a file with a listed
  // game's identifier is taken as any other file.
  ReplaceQuestion Ask;
};

// As above, and a file whose identifier a listed game of a library the user may write has (the
// user's own games, the class folder's): the same bytes open that game; other bytes are a new
// version, and Replacing.Ask decides whether it replaces that game in place (keeping its number,
// and its results, which are kept by identifier; the entry takes the new subtitle). Declined, the
// listed game is opened as it is. A new version whose subtitle another listed game has is
// refused, and so is one of a game that lies where nothing may be replaced but has its subtitle.
OpenedGame OpenGameFile(const std::string& Path, const DataLocations& Locations, ZUNTAGame& Game,
                        std::vector<GameEntry>& List, const GameReplacing& Replacing);

}  // namespace zunta
