#pragma once

#include <string>
#include <vector>

#include "core/app/application_state.h"
#include "core/app/opened_game.h"

namespace zunta {

// The class folder's library: the Data folder of the network folder while the stores are there
// (NetGame), "" otherwise. It is listed after the shipped games and the user's own.
std::string ClassLibraryOf(const ApplicationState& State);

// Appends the class folder's games to State.GameFolders, as the start lists them.
void ListClassGames(ApplicationState& State, const std::function<void()>& ProcessMessages);

// Where a game opened from elsewhere may replace an earlier version, for this user: the user's
// own games always, the class folder's library while this user may write it; `Ask` decides.
GameReplacing ReplacingFor(const ApplicationState& State, ReplaceQuestion Ask);

}  // namespace zunta
