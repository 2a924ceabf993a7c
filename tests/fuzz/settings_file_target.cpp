#include <optional>
#include <string>

#include "core/app/ini_text.h"
#include "core/app/pini_file.h"
#include "core/app/saved_settings.h"
#include "core/app/switch_table.h"
#include "fuzz_targets.h"

namespace zunta::fuzz {

namespace {

constexpr const char* kTarget = "settings file";

void Require(bool ok, const std::string& what) {
  if (!ok) FuzzFailure(kTarget, what);
}

// Sections and keys as start-up asks for them, one with Cyrillic names (Windows-1251).
struct Name {
  std::string_view section;
  std::string_view key;
};
constexpr Name kNames[] = {
    {"Sounds", "SoundStart"},
    {"Main", "Left"},
    {"2008 Quarn ZUNTA", "NetPath"},
    {"\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8", "\xCA\xEB\xFE\xF7"},  // Настройки, Ключ
};

}  // namespace

void FuzzSettingsFile(std::string_view input, const std::string& folder) {
  StartAfresh(folder);
  // The line rules on the bytes: a value written is the value read, and no other key changes.
  for (const Name& name : kNames) FindIniValue(input, name.section, name.key);
  const std::string written = WithIniValue(input, "Main", "Left", "123");
  const std::optional<std::string_view> value = FindIniValue(written, "Main", "Left");
  Require(value && *value == "123", "a written value does not read back");
  for (const Name& name : kNames) {
    if (name.key == "Left") continue;
    const auto old = FindIniValue(input, name.section, name.key);
    const auto now = FindIniValue(written, name.section, name.key);
    Require(old == now, "writing one key changed another");
  }

  // The file as start-up and the close use it.
  const std::string path = folder + "ZUNTA.ini";
  WriteWhole(path, input);
  PIniFile ini(path);
  for (const Name& name : kNames) {
    ini.ReadString(name.section, name.key, "default");
    ini.ReadLong(name.section, name.key, 7);
  }
  LoadSoundSwitches(ini, false);
  ReadNetFolder(ini);
  ReadWindowPosition(ini, 1, 2);
  const std::string before = ini.ReadString("Sounds", "SoundStart", "none");
  if (ini.WriteLong("Main", "Top", -42)) {
    Require(ini.ReadLong("Main", "Top", 0) == -42, "a stored number does not read back");
    Require(ini.ReadString("Sounds", "SoundStart", "none") == before,
            "storing one key changed another");
  }
}

}  // namespace zunta::fuzz
