#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/game/zunta_game.h"

namespace zunta {

// One game of the library.
struct GameEntry {
  std::string Folder;    // the data folder's text followed by the folder's name, no trailing '/'
  std::string ID;        // the game's identifier; results are stored under it
  std::string Subtitle;  // the game's name as the user sees it
};

// Why the scan passed over an entry of the data folder.
enum class LibrarySkip {
  NotAFolder,         // the first entry for its number is a file, not a folder
  NoGameFile,         // the folder has no index.vlk file (Detail: the reader's reason)
  Unreadable,         // index.vlk is not a game file or is damaged (Detail: the reader's reason)
  NoTasks,            // read, but holds no definitions
  NoId,               // read, but its identifier is empty or all blanks
  NoSubtitle,         // read, but its subtitle is empty
  DuplicateSubtitle,  // an earlier game has the same subtitle (Detail: that game's Folder)
  Shadowed,           // another name with the same number comes first (Detail: that name)
  BadName,            // a folder whose name does not begin with a number 001 to 999
};

// One entry of the data folder that the scan did not list, and why.
struct LibraryNote {
  std::string Name;    // the entry's name in the data folder
  std::string Folder;  // the data folder's text followed by Name
  int Number = 0;      // 1 to 999, or 0 for BadName
  LibrarySkip Skip = LibrarySkip::NoGameFile;
  std::string Detail;
};

// What keeps a game that has been read from being listed, in the order the scan tests it:
// NoTasks (no definitions), NoId (an identifier that is empty or all blanks: the file pads it to
// 32 characters) and NoSubtitle. Empty when the game may be listed, unless an earlier game of the
// library has its subtitle, which only the scan can tell. The one rule of the scan, the packing of
// a source and the tool's check.
std::vector<LibrarySkip> ListingProblems(const ZUNTAGame& Game);

// Finds the games below DataFolder (a folder text ending in '/') and fills List with them in the
// order of their numbers, keeping an empty slot 0; returns their number n (List.size() == n + 1).
// For each number 001 to 999 only the first name of the folder's listing that begins with it is
// looked at, the listing being the names of folders and regular files (links followed) that do
// not begin with '.', sorted by their bytes. A missing DataFolder, or one that cannot be listed,
// gives 0. A game is listed when its index.vlk reads with at
// least one task, an identifier that is not all blanks and a subtitle that no listed game has
// (without regard to letter case). Game is the scratch record: it holds the last game read.
// ProcessMessages, when set, runs after each number.
int ScanGameLibrary(const std::string& DataFolder, ZUNTAGame& Game, std::vector<GameEntry>& List,
                    const std::function<void()>& ProcessMessages);

// As above, and adds a note to Skipped for every entry of the data folder that was not listed,
// in the order of the listing's numbers; folders with a name no number begins come last.
int ScanGameLibrary(const std::string& DataFolder, ZUNTAGame& Game, std::vector<GameEntry>& List,
                    const std::function<void()>& ProcessMessages,
                    std::vector<LibraryNote>& Skipped);

// The two above through Files (a test's fake). A data folder that cannot be listed gives 0
// games; a game file that a failing call keeps from being read is skipped as Unreadable
// (NoGameFile when the open finds nothing).
int ScanGameLibrary(FileSystem& Files, const std::string& DataFolder, ZUNTAGame& Game,
                    std::vector<GameEntry>& List, const std::function<void()>& ProcessMessages);
int ScanGameLibrary(FileSystem& Files, const std::string& DataFolder, ZUNTAGame& Game,
                    std::vector<GameEntry>& List, const std::function<void()>& ProcessMessages,
                    std::vector<LibraryNote>& Skipped);

}  // namespace zunta
