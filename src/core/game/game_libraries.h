#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_library.h"
#include "core/game/zunta_game.h"

namespace zunta {

// The program's games followed by the user's own: ScanGameLibrary of DataFolder, then of
// UserDataFolder ("" when there is none), the second folder's games listed after all of the
// first's, each part in the order of its numbers. A game of the second folder whose subtitle a
// listed game has (without regard to letter case) is left out, so subtitles stay unique across
// both. List keeps its empty slot 0; returns n. ProcessMessages runs after each number of each
// scan. A missing folder adds nothing.
int ScanGameLibraries(const std::string& DataFolder, const std::string& UserDataFolder,
                      ZUNTAGame& Game, std::vector<GameEntry>& List,
                      const std::function<void()>& ProcessMessages);

// As above, and notes in Skipped every entry of either folder that was not listed: the first
// folder's notes, then the second's; a user's game left out for its subtitle is DuplicateSubtitle
// with the listed game's Folder as Detail.
int ScanGameLibraries(const std::string& DataFolder, const std::string& UserDataFolder,
                      ZUNTAGame& Game, std::vector<GameEntry>& List,
                      const std::function<void()>& ProcessMessages,
                      std::vector<LibraryNote>& Skipped);

// Appends the games of one more library to List, the libraries already scanned (slot 0 empty),
// by the rules above: ScanGameLibrary of Folder ("" adds nothing), its games after all of List's,
// a game whose subtitle a listed game has left out. The class folder's Data is scanned so, after
// the shipped games and the user's own. Returns n.
int AppendGameLibrary(const std::string& Folder, ZUNTAGame& Game, std::vector<GameEntry>& List,
                      const std::function<void()>& ProcessMessages);

// The number for a new game folder among these folders: one more than the highest number 001 to
// 999 that the name of any entry in them begins with (folders and files alike, as the scan takes
// them); 1 when there is none, 0 when 999 is taken. Missing folders count as empty.
int NextGameNumber(const std::vector<std::string>& Folders);

// The name of a new game folder: Number with three digits, '-', then Name reduced to what is safe
// in a folder name on every system (ASCII letters and digits, '_', '.' and any non-ASCII
// character; each run of other characters becomes one '-'; no '.' or '-' at either end), at most
// 60 bytes of it, cut at a whole character; "game" when nothing is left. NewGameFolderName(44,
// "Химия 9 класс") is "044-Химия-9-класс".
std::string NewGameFolderName(int Number, std::string_view Name);

}  // namespace zunta
