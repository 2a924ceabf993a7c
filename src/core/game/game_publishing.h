#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_library.h"
#include "core/game/zunta_game.h"

namespace zunta {

// Why a game was not put into a library; None when it was (or was there already).
enum class PublishProblem {
  None,
  Missing,        // no game file at the path given
  Unreadable,     // the file cannot be read (Error) or is no game file (Skip)
  NotListable,    // a game file that the library would not list (Skip says why)
  SubtitleTaken,  // another game of the library has its subtitle (Other)
  Declined,       // a game of the library has its identifier, and its replacing was declined
  NoFreeNumber,   // the numbers 001 to 999 are all taken
  CannotWrite,    // the library could not be written (Error, a <cerrno> number)
};

// What PublishGame did.
struct GamePublication {
  PublishProblem Problem = PublishProblem::None;
  std::string Text;        // in Russian, for the user: what was done, or why not
  GameEntry Game;          // the game in the library (its new folder, or the one replaced)
  bool Replaced = false;   // an earlier version was replaced in place, keeping its number
  bool Unchanged = false;  // the library held these very bytes already
  LibrarySkip Skip = LibrarySkip::Unreadable;  // Unreadable, NotListable
  GameEntry Other;  // SubtitleTaken: the game whose subtitle it is; Declined: the one kept
  int Error = 0;    // Unreadable, CannotWrite

  bool Ok() const { return Problem == PublishProblem::None; }
};

// Asked before a game of the library (Listed) is replaced by a new version of it: true replaces
// it. The program asks «Заменить игру «…» новой версией?», the tool asks or takes its option.
using ReplaceQuestion = std::function<bool(const GameEntry& Listed, const GameEntry& Incoming)>;

// The question's text for a game: «Заменить игру «Subtitle» новой версией?».
std::string ReplaceQuestionText(const GameEntry& Listed);

// Puts the game file at GameFile (or the index.vlk of a game folder) into the library Library (a
// data folder: numbered game folders; made when missing), as the scan would list it:
// - a file the scan would not list (damaged, without definitions, identifier or subtitle) is
//   refused with the reason;
// - when a listed game has the same identifier (without regard to letter case), this is a new
//   version of it: the same bytes change nothing; otherwise, unless its subtitle is another
//   listed game's, Ask decides, and the game file is replaced in place (the folder and its number
//   stay, and so do the results, which are kept by identifier);
// - a different game with the subtitle of a listed one is refused;
// - otherwise it gets a folder of its own, NNN-name, NNN the next free number and name the file's
//   own name (for an index.vlk, its folder's name without the number).
// The copy is checked where it will lie before it gets its name or replaces a game, so neither a
// half-copied nor an unusable game is ever listed. Game is the scratch record.
GamePublication PublishGame(const std::string& GameFile, const std::string& Library,
                            const ReplaceQuestion& Ask, ZUNTAGame& Game);

// Replaces the game file of the game folder Folder by Bytes in one step (readers see the old or
// the new file whole). 0, or the <cerrno> number of the failure, the old file untouched.
int ReplaceGameFile(const std::string& Folder, std::string_view Bytes);

// Whether this user may put a game into the library Library (a folder text): a file can be made
// there. A missing library is one that cannot be written.
bool MayWriteLibrary(const std::string& Library);

// The name part of a new game folder for a game file: its own name without the extension, or for
// an index.vlk the name of its folder without the number in front.
std::string GameNameHint(const std::string& GameFile);

// Why a game would not be listed, in Russian, naming the file as the user gave it.
std::string NotListedText(LibrarySkip Skip, const std::string& GameFile);

}  // namespace zunta
