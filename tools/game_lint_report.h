#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "commands.h"
#include "core/game/game_library.h"
#include "core/game/zunta_game.h"

// The authoring warnings of `zunta-tool game check` and `pack`: GameLint run on sources, game
// files and data folders, each compared with the other games of its library.
namespace zunta::tool {

// What `game check` takes from its words besides the paths, and what it has found so far.
struct CheckContext {
  bool Strict = false;                   // --strict: a warning fails the check
  std::vector<std::string> DataFolders;  // --data DIR: more libraries to compare with
  int Warnings = 0;                      // warnings printed so far
};

// Splits the words of `game check` into options and paths; false for a word it does not know
// or a --data without its folder.
bool ReadCheckWords(const Args& Words, CheckContext& Context, std::vector<std::string>& Paths);

// Says which --data folders are no folder; 1 if there is one, else 0.
int ReportMissingDataFolders(const CheckContext& Context, std::ostream& Out);

// True when the file at Path begins as a game file does; anything else is taken for a source.
bool LooksLikeGameFile(const std::string& Path);

// True for a folder that holds sources as content/games does (numbered NNN-name.txt files) and
// no numbered folder.
bool IsSourceFolder(const std::string& Path);

// Checks one source as `pack` would, then prints its warnings and those it shares with the
// sources beside it and the --data libraries. 1 when it could not be packed, else 0.
int CheckSourceFile(const std::string& Path, CheckContext& Context, std::ostream& Out);

// CheckSourceFile for every numbered source of a folder, compared with each other.
int CheckSourceFolder(const std::string& Path, CheckContext& Context, std::ostream& Out);

// Prints the warnings of Game, read from the game file at Path, and of what it shares with the
// rest of its data folder (when Path is DATA/NNN-name/index.vlk) and the --data libraries.
// Returns how many it printed.
int LintGameFile(const std::string& Path, const ZUNTAGame& Game, CheckContext& Context,
                 std::ostream& Out);

// Prints the warnings of every game the scan of DataFolder listed, each compared with the others
// and the --data libraries. Returns how many it printed.
int LintLibrary(const std::vector<GameEntry>& List, CheckContext& Context, std::ostream& Out);

// ", 1 warning" or ", 3 warnings" for the verdict line of a game; "" for none.
std::string WarningsNote(int Warnings);

// "7 definitions: 5, 4, 5, 4, 5, 5, 6 parts": what a game holds, for `pack` to say.
std::string PackedSummary(const ZUNTAGame& Game);

}  // namespace zunta::tool
