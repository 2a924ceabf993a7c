#pragma once

namespace zunta {

// Locks every sound switch but the network one off at start and in the settings dialog. A fact of
// the build, never a setting: the delivered configuration is built with it on.
inline constexpr bool VoiceLocked = true;

}  // namespace zunta
