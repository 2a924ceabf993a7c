#include "core/app/settings_change.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "core/files/folder_path.h"
#include "core/text/ascii_text.h"

namespace zunta {
namespace {

bool IsOn(const DialogSettings& settings) {
  return settings.SoundSwitches[kSwitchUseNetPath] != 0;
}

// Upper case by the root locale, Cyrillic included. The text comes from a text box, so it is
// UTF-8; should ICU fail to take it in, it stays as typed.
std::string UpperText(std::string_view text) {
  icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  if (wide.isBogus()) return std::string(text);
  std::string result;
  wide.toUpper(icu::Locale::getRoot()).toUTF8String(result);
  return result;
}

}  // namespace

SettingsChange CompareSettings(const DialogSettings& before, const DialogSettings& after,
                               std::string_view localFolder) {
  SettingsChange change;
  change.SwitchesChanged = before.SoundSwitches != after.SoundSwitches;
  change.NetFolderChanged = before.NetFolder != after.NetFolder;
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
  const std::string_view trimmed = TrimBlanks(typed);
  if (trimmed.empty()) return {};
  return WithTrailingSeparator(upperCase ? UpperText(trimmed) : std::string(trimmed));
}

}  // namespace zunta
