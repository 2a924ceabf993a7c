/*
 * Works out what closing the settings dialog means for the stores, and brings a typed folder into
 * the form that is stored. Nothing is moved or checked here: the caller acts on the SettingsChange
 * it gets.
 */
#include "core/app/settings_change.h"

#include "core/files/folder_path.h"
#include "core/text/ascii_text.h"
#include "core/text/character_class.h"

namespace zunta {
namespace {

bool IsOn(const DialogSettings& settings) {
  return settings.SoundSwitches[kSwitchUseNetPath] != 0;
}

// Upper case in every language's rules, Cyrillic included. The text comes from a text box, so it
// is UTF-8.
std::string UpperText(std::string_view text) {
  return UpperCase(text);
}

}  // namespace

SettingsChange CompareSettings(const DialogSettings& before, const DialogSettings& after,
                               std::string_view localFolder) {
  SettingsChange change;
  change.SwitchesChanged = before.SoundSwitches != after.SoundSwitches;
  change.NetFolderChanged = before.NetFolder != after.NetFolder;
  // Only a change between off and on sets a move. A switch going from 1 to 2 sets SwitchesChanged
  // but leaves Move at Stay.
  if (IsOn(before) && !IsOn(after)) {
    change.Move = StoreMove::ToLocalFolder;
    change.StoreFolder = std::string(localFolder);
  } else if (!IsOn(before) && IsOn(after) && !after.NetFolder.empty()) {
    change.Move = StoreMove::ToNetFolder;
    change.StoreFolder = after.NetFolder;
  }
  return change;
}

std::string NetFolderFromText(std::string_view typed, bool upperCase) {
  // Only the ends are trimmed, so blanks inside a folder name survive.
  const std::string_view trimmed = TrimBlanks(typed);
  if (trimmed.empty()) return {};
  return WithTrailingSeparator(upperCase ? UpperText(trimmed) : std::string(trimmed));
}

}  // namespace zunta
