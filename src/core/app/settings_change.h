#pragma once

#include <string>
#include <string_view>

#include "core/app/switch_table.h"

namespace zunta {

// What the settings dialog edits: the sixteen switches and the network data folder.
struct DialogSettings {
  SoundSwitchValues SoundSwitches{};
  std::string NetFolder;  // "" or a folder ending in a separator
};

// Where the players and results files go after the dialog.
enum class StoreMove {
  Stay,           // where they are: the network switch kept its state, or was turned on with
                  // no folder (a changed folder text is used from the next start on)
  ToLocalFolder,  // the network switch was turned off: back to the local folder
  ToNetFolder,    // the network switch was turned on with a folder: there, but only once the
                  // folder has answered; an unreachable one turns the switch off again and the
                  // files stay local
};

// What closing the settings dialog changed, for the main window's follow-up: it rebuilds the cue
// table, moves the stores as Move says (checking the network folder first) and matches the
// current pseudonym against the players file then in use. Cancel gives no change.
struct SettingsChange {
  bool SwitchesChanged = false;   // any of the sixteen switches (the cue table follows them)
  bool NetFolderChanged = false;  // the folder text, which alone moves nothing
  StoreMove Move = StoreMove::Stay;
  std::string StoreFolder;  // the folder the files move to: the local folder or the network
                            // folder to be checked; "" for Stay
  bool NeedsNetCheck() const { return Move == StoreMove::ToNetFolder; }
};

// The change from `before` (the state the dialog opened with) to `after` (the state it left);
// localFolder is where the stores live when not in the network folder (the program folder, or
// the user's own folder of an installed program), ending in a separator. A switch counts as on when
// it is not 0, so a greyed network box (2) is on.
SettingsChange CompareSettings(const DialogSettings& before, const DialogSettings& after,
                               std::string_view localFolder);

// The network folder that OK stores for the typed text: without the blanks (spaces and tabs) at
// its ends, in upper case when upperCase is set, and with a trailing separator unless it is empty
// or already ends in one. Upper case is the rule where letter case names no different folder
// (kUpperCaseNetFolder); elsewhere a path keeps its case, since "/mnt/Share" and "/mnt/SHARE" are
// two folders. An empty or blank text gives "".
std::string NetFolderFromText(std::string_view typed, bool upperCase);

#if defined(_WIN32)
inline constexpr bool kUpperCaseNetFolder = true;
#else
inline constexpr bool kUpperCaseNetFolder = false;
#endif

}  // namespace zunta
