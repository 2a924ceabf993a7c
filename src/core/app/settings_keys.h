#pragma once

#include <string_view>

namespace zunta {

// Name of the settings file in the program folder, and the sections and keys outside the sound
// switch table (switch_table.h has those).
inline constexpr std::string_view kSettingsFileName = "ZUNTA.ini";

inline constexpr std::string_view kProgramSection = "2008 Quarn ZUNTA";
inline constexpr std::string_view kApplicationKey = "Application";
inline constexpr std::string_view kNetPathKey = "NetPath";

inline constexpr std::string_view kMainSection = "Main";
inline constexpr std::string_view kLeftKey = "Left";
inline constexpr std::string_view kTopKey = "Top";

inline constexpr std::string_view kSoundsSection = "Sounds";

}  // namespace zunta
