#include "core/app/class_library.h"

#include <utility>

#include "core/files/folder_path.h"
#include "core/files/program_files.h"
#include "core/game/game_libraries.h"
#include "core/game/game_publishing.h"

namespace zunta {

std::string ClassLibraryOf(const ApplicationState& State) {
  if (!State.NetGame || State.NetFolder.empty()) return {};
  return WithTrailingSeparator(State.NetFolder) + std::string(kDataFolderName) + kFolderSeparator;
}

void ListClassGames(ApplicationState& State, const std::function<void()>& ProcessMessages) {
  AppendGameLibrary(ClassLibraryOf(State), State.Game, State.GameFolders, ProcessMessages);
}

GameReplacing ReplacingFor(const ApplicationState& State, ReplaceQuestion Ask) {
  GameReplacing replacing;
  const std::string library = ClassLibraryOf(State);
  if (!library.empty() && MayWriteLibrary(library)) replacing.Libraries.push_back(library);
  replacing.Ask = std::move(Ask);
  return replacing;
}

}  // namespace zunta
