#pragma once

#include <string_view>

#include "core/app/program_title.h"

namespace zunta {

// The sections and keys of the settings file outside the sound switch table (switch_table.h has
// those); the file's name is in core/files/program_files.h.

inline constexpr std::string_view kProgramSection = kProgramTitle;
inline constexpr std::string_view kApplicationKey = "Application";
inline constexpr std::string_view kNetPathKey = "NetPath";

inline constexpr std::string_view kMainSection = "Main";
inline constexpr std::string_view kLeftKey = "Left";
inline constexpr std::string_view kTopKey = "Top";
// The pseudonym this machine played under last: each machine of a class its own pupil.
inline constexpr std::string_view kUserKey = "User";
inline constexpr std::string_view kZoomKey = "Zoom";
inline constexpr std::string_view kExtraPartsKey = "ExtraParts";

inline constexpr std::string_view kSoundsSection = "Sounds";

}  // namespace zunta
