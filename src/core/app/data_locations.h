#pragma once

#include <string>

#include "core/app/xdg_folders.h"

namespace zunta {

// Where the program reads its content and where it keeps what it writes. Games, sounds and help
// are always read from the program folder; the settings file and the two stores live beside them
// only while the program may write there, as in a folder of its own or the build folder. An
// installed program (PREFIX/lib/zunta, read-only to its users) keeps them per user instead.
struct DataLocations {
  std::string AppFolder;   // the program folder, ending in a separator
  std::string DataFolder;  // AppFolder + "Data/": the shipped games; "" when AppFolder is ""
  // The folder of ZUNTA.ini, vusers.ctr and vgames.ctr, ending in a separator (the stores may
  // still go to the network folder of the settings): AppFolder when the program may create files
  // there, else the user's folder UserProgramFolder gives.
  std::string WritableFolder;
  // The user's own games, WritableFolder + "Data/", scanned after DataFolder; "" while
  // WritableFolder is AppFolder, where new games join DataFolder itself.
  std::string UserDataFolder;
  // 0, or why the user's folder could not be had (a <cerrno> number; ENOENT when no home folder
  // is known): nothing written will then be kept.
  int Error = 0;

  std::string SettingsFile() const;  // WritableFolder + "ZUNTA.ini"
  std::string PlayersFile() const;   // WritableFolder + "vusers.ctr"
  std::string ResultsFile() const;   // WritableFolder + "vgames.ctr"
  // Where a game opened from elsewhere is added: UserDataFolder, or DataFolder when that is "".
  std::string NewGamesFolder() const;
};

// The user's folder for the program: the user's data folder (XDG_DATA_HOME, else
// ~/.local/share; under Windows the known folder of the user's roaming application data, the
// environment not asked) followed by "zunta/"; "" when no such folder is known.
std::string UserProgramFolder(const XdgEnvironment& Environment);

// Chooses the locations for the program folder AppFolder (ending in a separator, as the
// environment probe gives it). The program folder is used when the running user may create
// files in it; otherwise the user's folder is created (with its parents) when missing. The user's
// Data folder is not created here: it is made when a game is first added to it. Never fails:
// Error says when nothing can be kept.
DataLocations ChooseDataLocations(const std::string& AppFolder, const XdgEnvironment& Environment);

// The message that tells the user that settings and results cannot be kept, for a message box;
// "" when Locations.Error is 0.
std::string DataLocationsProblem(const DataLocations& Locations);

}  // namespace zunta
