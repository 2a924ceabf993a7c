#pragma once

#include <functional>
#include <string>

#include "core/app/application_state.h"

namespace zunta {

// The class folder's library: the Data folder of the network folder while the stores are there
// (NetGame), "" otherwise. It is listed after the shipped games and the user's own.
std::string ClassLibraryOf(const ApplicationState& State);

// Appends the class folder's games to State.GameFolders, as the start lists them.
void ListClassGames(ApplicationState& State, const std::function<void()>& ProcessMessages);

}  // namespace zunta
