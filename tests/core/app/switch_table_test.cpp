/*
 * Checks the table of sound and start-up switches against literal keys and captions, then checks
 * how switch values are read from a settings file. The first test pins the order as well as the
 * texts, because values, keys and captions are matched by position. The second writes a settings
 * file for each case that has one, loads the switches through PIniFile and compares the whole
 * array, with and without the voice lock.
 */
#include "core/app/switch_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/app/pini_file.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

// Keys, captions and their order are fixed: the settings file and the settings dialog rely on
// them, and files written by earlier installations use these keys.
TEST(SwitchTableTest, KeysCaptionsAndOrderAreFixed) {
  const SoundTexts keys = {"SoundStart",  "SoundClose",    "SoundLoad",   "SoundTask",
                           "SoundRight",  "SoundWrong",    "SoundWinner", "SoundLoser",
                           "SoundRecord", "SoundApplause", "SoundBoo",    "SoundTry",
                           "SoundFemale", "LoadAsStart",   "ShowUsers",   "UseNetPath"};
  const SoundTexts captions = {"Старт программы",
                               "Завершение программы",
                               "Загрузку игры",
                               "Текущую задачу",
                               "Правильный выбор",
                               "Ошибочный выбор",
                               "Выигрыш",
                               "Проигрыш",
                               "Рекорды",
                               "Аплодисменты и хлопки",
                               "Освистывание",
                               "Попытки",
                               "Женским голосом",
                               "Звук загрузки как старт программы",
                               "При старте предлагать выбор псевдонима",
                               "Использовать следующий сетевой путь для записи данных:"};
  SoundTexts loadedCaptions;
  SoundTexts loadedKeys;
  // Captions come first and keys second; both are SoundTexts, so swapped arguments would still
  // compile.
  LoadSettingsTable(loadedCaptions, loadedKeys);
  EXPECT_EQ(loadedKeys, keys);
  EXPECT_EQ(loadedCaptions, captions);
  // These constants index the table by position, so a row inserted ahead of them without
  // renumbering would make them pick another switch.
  EXPECT_EQ(SwitchTable()[kSwitchShowUsers].Key, "ShowUsers");
  EXPECT_EQ(SwitchTable()[kSwitchUseNetPath].Key, "UseNetPath");
}

struct LoadCase {
  const char* what;
  std::optional<std::string> file;  // nullopt: no settings file
  bool voiceLocked;
  SoundSwitchValues expected;
};

// Each switch comes from its own key with its own default; the lock clears all but UseNetPath.
TEST(SwitchTableTest, SwitchesLoadWithDefaultsAndTheLock) {
  // Section and key match regardless of case. A key that is present but not numeric, or empty,
  // gives 0 rather than its default: SoundBoo and SoundTry load as 0, while the absent SoundClose
  // loads as 1.
  const std::string partial =
      "[sounds]\r\nSoundStart=0\r\nloadasstart=1\r\nUseNetPath=1\r\nSoundBoo=abc\r\n"
      "SoundTry=\r\n";
  std::string full = "[Sounds]\r\n";
  SoundTexts captions;
  SoundTexts keys;
  LoadSettingsTable(captions, keys);
  // Values run from 2 to 17, all different and none equal to a default, so a switch read from the
  // wrong key shows up.
  for (int i = 0; i < kSwitchCount; ++i) full += keys[i] + "=" + std::to_string(i + 2) + "\r\n";

  const LoadCase cases[] = {
      {"missing file", std::nullopt, false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0}},
      {"missing file, locked",
       std::nullopt,
       true,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"partial file", partial, false, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1}},
      {"partial file, locked", partial, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"full file", full, false, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"full file, locked", full, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 17}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = (dir / "ZUNTA.ini").string();
    // With nullopt no file is created, whereas an empty string would create an empty one.
    if (c.file) WriteFileBytes(path, *c.file);
    EXPECT_EQ(LoadSoundSwitches(PIniFile(path), c.voiceLocked), c.expected);
  }
}

}  // namespace
}  // namespace zunta
