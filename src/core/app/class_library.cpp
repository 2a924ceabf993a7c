/*
 * Derives the class folder's library path from the shared state and adds the games found there to
 * the state's list.
 */
#include "core/app/class_library.h"

#include "core/files/folder_path.h"
#include "core/files/program_files.h"
#include "core/game/game_libraries.h"

namespace zunta {

std::string ClassLibraryOf(const ApplicationState& State) {
  if (!State.NetGame || State.NetFolder.empty()) return {};
  // A NetFolder of "/srv/class/" gives "/srv/class/Data/".
  return WithTrailingSeparator(State.NetFolder) + std::string(kDataFolderName) + kFolderSeparator;
}

void ListClassGames(ApplicationState& State, const std::function<void()>& ProcessMessages) {
  AppendGameLibrary(ClassLibraryOf(State), State.Game, State.GameFolders, ProcessMessages);
}

}  // namespace zunta
