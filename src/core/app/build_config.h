#pragma once

#include "zunta_version.h"

namespace zunta {

// Locks every sound switch but the network one off at start and in the settings dialog. A fact of
// the build (CMake option ZUNTA_VOICE_LOCKED), never a setting: the delivered configuration is
// built with it off, for a build that must stay silent to turn on.
inline constexpr bool VoiceLocked = ZUNTA_VOICE_LOCKED;

}  // namespace zunta
