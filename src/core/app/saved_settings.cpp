/*
 * Reads the start-up values from the settings file and writes the main window's values back at
 * close. What SaveSettingsAtClose stores under a key is what the matching read function finds at
 * the next start, so both sides must keep the same section, key and text form. A stored count or
 * zoom that is out of range is replaced by a default on reading.
 */
#include "core/app/saved_settings.h"

#include <algorithm>

#include "core/app/pini_file.h"
#include "core/app/settings_keys.h"
#include "core/app/window_zoom.h"
#include "core/files/folder_path.h"
#include "core/text/rounding.h"

namespace zunta {

namespace {

// Clamping before the cast holds a far coordinate at the limit: 3000000000 becomes 2147483647
// instead of turning negative.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string LoadApplicationId(PIniFile& ini, const std::function<std::string()>& makeId) {
  std::string id = ini.ReadString(kProgramSection, kApplicationKey, "");
  // A stored identifier is kept as it is, so makeId runs only when there is none.
  if (!id.empty()) return id;
  if (makeId) id = makeId();
  if (!id.empty()) ini.WriteString(kProgramSection, kApplicationKey, id);
  return id;
}

std::string ReadNetFolder(const PIniFile& ini) {
  return WithTrailingSeparator(ini.ReadString(kProgramSection, kNetPathKey, ""));
}

int32_t CentredPosition(double screenTwips, double windowTwips) {
  // A difference of 5758.5 twips rounds to 5758 and gives 2879. A window larger than the screen
  // gives a negative coordinate.
  return ClampToInt32(RoundHalfEven(screenTwips - windowTwips) / 2);
}

WindowPosition ReadWindowPosition(const PIniFile& ini, int32_t centredLeft, int32_t centredTop) {
  return {ini.ReadLong(kMainSection, kLeftKey, centredLeft),
          ini.ReadLong(kMainSection, kTopKey, centredTop)};
}

std::string ReadMachineUser(const PIniFile& ini) {
  return ini.ReadString(kMainSection, kUserKey, "");
}

int32_t ReadExtraParts(const PIniFile& ini) {
  const int32_t count = ini.ReadLong(kMainSection, kExtraPartsKey, 0);
  // Out of range is not clamped to the nearest count: 3 gives 0, not 2.
  return count >= 0 && count <= 2 ? count : 0;
}

double ReadWindowZoom(const PIniFile& ini) {
  return WindowZoom::FromText(ini.ReadString(kMainSection, kZoomKey, ""));
}

bool SaveSettingsAtClose(const ClosingSettings& values, PIniFile& ini,
                         const std::function<void(const std::string&)>& storeCurrentUser) {
  if (storeCurrentUser) storeCurrentUser(values.CurrentUser);
  bool ok = ini.WriteLong(kMainSection, kLeftKey, ClampToInt32(RoundHalfEven(values.Left)));
  // The write stands before "&& ok" so that it runs even after a failure; the other way round, one
  // failed write would skip the later ones.
  ok = ini.WriteLong(kMainSection, kTopKey, ClampToInt32(RoundHalfEven(values.Top))) && ok;
  // With no current pseudonym the stored one stays.
  if (!values.CurrentUser.empty()) {
    ok = ini.WriteString(kMainSection, kUserKey, values.CurrentUser) && ok;
  }
  if (!values.NetFolder.empty()) {
    ok = ini.WriteString(kProgramSection, kNetPathKey, values.NetFolder) && ok;
  }
  const auto& table = SwitchTable();
  for (size_t i = 0; i < table.size(); ++i) {
    ok = ini.WriteLong(kSoundsSection, table[i].Key, values.SoundSwitches[i]) && ok;
  }
  // At the design's zoom a file that never held one is written as it always was.
  const std::string zoom = WindowZoom::ToText(values.Zoom);
  // The zoom is compared as text, so 1.004 counts as 1. A file that holds "1.5" must still get the
  // "1", or the old zoom would return at the next start.
  if (zoom != "1" || !ini.ReadString(kMainSection, kZoomKey, "").empty()) {
    ok = ini.WriteString(kMainSection, kZoomKey, zoom) && ok;
  }
  if (values.ExtraParts != 0 || !ini.ReadString(kMainSection, kExtraPartsKey, "").empty()) {
    ok = ini.WriteLong(kMainSection, kExtraPartsKey, values.ExtraParts) && ok;
  }
  return ok;
}

}  // namespace zunta
