#pragma once

#include <string>
#include <vector>

#include "core/app/data_locations.h"
#include "core/app/pini_file.h"
#include "core/app/sound_cues.h"
#include "core/app/switch_table.h"
#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "core/players/pending_results.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/text/uniform_random.h"

namespace zunta {

// The state that start-up fills and the windows share: one object, owned by the program's start,
// handed to whoever needs it. Nothing in the program keeps such state elsewhere.
struct ApplicationState {
  std::string AppFolder;   // the program's folder, ending in one separator
  std::string DataFolder;  // AppFolder + "Data/": the game library
  // Where the settings and the local stores are kept, and the user's own games.
  DataLocations Locations;
  std::string ApplicationId;
  PIniFile Ini;
  ZUNTAGame Game;
  LRNUsers Users;
  LRNSesss Results;
  // This machine's wins that the results file could not take yet.
  PendingResults Pending;
  SoundTexts SoundCaptions;
  SoundTexts SoundKeys;
  SoundSwitchValues SoundSwitches{};
  SoundCueTable SoundCues;
  std::string NetFolder;  // "" or a folder ending in a separator
  bool NetGame = false;
  std::string CurrentUser;
  std::vector<GameEntry> GameFolders;  // numbered from 1; slot 0 stays empty
  int CurrentGameIndex = 0;
  float TwipsPerPixelX = 0;
  float TwipsPerPixelY = 0;
  UniformRandom Random;  // seeded once at start; the table's shuffles draw from it
  // How many parts of the game's other definitions the table lays out among a definition's own
  // (0 to 2; "Main", "ExtraParts" of the settings file).
  int ExtraParts = 0;
};

}  // namespace zunta
