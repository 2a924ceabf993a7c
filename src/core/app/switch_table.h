#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zunta {

class PIniFile;

// The sixteen switches of the settings section "Sounds": their order is the index into
// SoundSwitches, SoundKeys and SoundCaptions everywhere.
inline constexpr int kSwitchCount = 16;

enum SwitchIndex : int {
  kSwitchSoundStart = 0,
  kSwitchSoundClose = 1,
  kSwitchSoundLoad = 2,
  kSwitchSoundTask = 3,
  kSwitchSoundRight = 4,
  kSwitchSoundWrong = 5,
  kSwitchSoundWinner = 6,
  kSwitchSoundLoser = 7,
  kSwitchSoundRecord = 8,
  kSwitchSoundApplause = 9,
  kSwitchSoundBoo = 10,
  kSwitchSoundTry = 11,
  kSwitchSoundFemale = 12,
  kSwitchLoadAsStart = 13,
  kSwitchShowUsers = 14,
  kSwitchUseNetPath = 15,
};

struct SwitchEntry {
  std::string_view Key;      // key in section "Sounds"
  std::string_view Caption;  // text of its check box in the settings dialog
  int32_t Default;           // value when the key is absent
  bool VoiceLockable;        // forced off at start when VoiceLocked is on
};

// The fixed table, in index order.
const std::array<SwitchEntry, kSwitchCount>& SwitchTable();

using SoundTexts = std::array<std::string, kSwitchCount>;
// 0 = off, any other value = on; the integers as the settings file gave them.
using SoundSwitchValues = std::array<int32_t, kSwitchCount>;

// Fills the captions and the keys from the table.
void LoadSettingsTable(SoundTexts& SoundCaptions, SoundTexts& SoundKeys);

// The switches as start-up loads them: each from section "Sounds" with the table's default; when
// voiceLocked is on every switch but UseNetPath is then 0, whatever the file says. Callers pass
// the build's VoiceLocked (build_config.h); tests try both.
SoundSwitchValues LoadSoundSwitches(const PIniFile& ini, bool voiceLocked);

}  // namespace zunta
