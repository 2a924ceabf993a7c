#pragma once

#include <string_view>

namespace zunta {

// The names of the program's own files and folders. The program folder holds the settings file,
// the data folder, the sound folder and the two store files (which may live in a network folder
// instead); every game is a game file in a numbered folder of the data folder.
inline constexpr std::string_view kSettingsFileName = "ZUNTA.ini";
inline constexpr std::string_view kPlayersFileName = "vusers.ctr";
inline constexpr std::string_view kResultsFileName = "vgames.ctr";
inline constexpr std::string_view kDataFolderName = "Data";
inline constexpr std::string_view kSoundsFolderName = "Sounds";
inline constexpr std::string_view kGameFileName = "index.vlk";
inline constexpr std::string_view kHelpFileName = "index.htm";

}  // namespace zunta
