#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/app/switch_table.h"
#include "core/files/application_id.h"

namespace zunta {

class PIniFile;

// The settings that start-up reads and the main window saves when it closes.

// The installation identifier from key "Application" of section "2008 Quarn ZUNTA". When it is
// empty a new one is made with makeId and written back; an empty new one is not written (the next
// start tries again) and is what this returns.
std::string LoadApplicationId(PIniFile& ini,
                              const std::function<std::string()>& makeId = NewApplicationId);

// The network data folder from key "NetPath", with a trailing separator when it is not empty.
std::string ReadNetFolder(const PIniFile& ini);

// One coordinate of the centred main window: (screen − window) rounded half to even to whole twips,
// then halved with truncation toward zero. Results beyond 32 bits are clamped.
int32_t CentredPosition(double screenTwips, double windowTwips);

struct WindowPosition {
  int32_t Left = 0;
  int32_t Top = 0;
};

// The main window's saved position ("Main", "Left" and "Top"), in twips, or the centred one passed
// in for a key that is absent.
WindowPosition ReadWindowPosition(const PIniFile& ini, int32_t centredLeft, int32_t centredTop);

// The pseudonym this machine played under last ("Main", "User"); "" when it has none of its own.
// The shared players file's last pseudonym is the fallback of a machine without one: with it
// alone, every machine of a class would start as whoever chose last on any of them.
std::string ReadMachineUser(const PIniFile& ini);

// The main window's zoom ("Main", "Zoom"): 1 when absent or no zoom the window can take.
double ReadWindowZoom(const PIniFile& ini);

// How many extra part tiles the table lays out ("Main", "ExtraParts"): 0, 1 or 2; anything else
// is 0, the table as designed.
int32_t ReadExtraParts(const PIniFile& ini);

// What the main window holds when it closes.
struct ClosingSettings {
  std::string CurrentUser;
  double Left = 0;  // window position in twips, not yet rounded
  double Top = 0;
  std::string NetFolder;
  SoundSwitchValues SoundSwitches{};
  double Zoom = 1;
  int32_t ExtraParts = 0;
};

// The saving at close, in its order: storeCurrentUser(CurrentUser) (the players file keeps it),
// "Left" and "Top" rounded half to even, "User" (this machine's own pseudonym), "NetPath" unless
// NetFolder is empty, the sixteen switches, then "Zoom" and "ExtraParts" (each unless it is the
// design's, 1 and 0, and the file holds none).
// Callers save only while the main window is idle. Every step runs whatever the one before did;
// true when every write reached the file.
bool SaveSettingsAtClose(const ClosingSettings& values, PIniFile& ini,
                         const std::function<void(const std::string&)>& storeCurrentUser);

}  // namespace zunta
