/*
 * Keeps the fixed table of switches and fills from it the arrays that the program works with. One
 * row index ties a key, its caption and its value together, so the rows must stay in the order of
 * SwitchIndex; a swapped pair would load one switch under the other's number.
 */
#include "core/app/switch_table.h"

#include "core/app/pini_file.h"
#include "core/app/settings_keys.h"

namespace zunta {

const std::array<SwitchEntry, kSwitchCount>& SwitchTable() {
  // The views point at string literals, so they and the returned reference stay valid as long as
  // the program runs.
  static constexpr std::array<SwitchEntry, kSwitchCount> kTable = {{
      {"SoundStart", "Старт программы", 1, true},
      {"SoundClose", "Завершение программы", 1, true},
      {"SoundLoad", "Загрузку игры", 1, true},
      {"SoundTask", "Текущую задачу", 1, true},
      {"SoundRight", "Правильный выбор", 1, true},
      {"SoundWrong", "Ошибочный выбор", 1, true},
      {"SoundWinner", "Выигрыш", 1, true},
      {"SoundLoser", "Проигрыш", 1, true},
      {"SoundRecord", "Рекорды", 1, true},
      {"SoundApplause", "Аплодисменты и хлопки", 1, true},
      {"SoundBoo", "Освистывание", 1, true},
      {"SoundTry", "Попытки", 1, true},
      {"SoundFemale", "Женским голосом", 1, true},
      {"LoadAsStart", "Звук загрузки как старт программы", 0, true},
      {"ShowUsers", "При старте предлагать выбор псевдонима", 1, true},
      {"UseNetPath", "Использовать следующий сетевой путь для записи данных:", 0, false},
  }};
  return kTable;
}

void LoadSettingsTable(SoundTexts& SoundCaptions, SoundTexts& SoundKeys) {
  const auto& table = SwitchTable();
  for (size_t i = 0; i < table.size(); ++i) {
    SoundCaptions[i] = std::string(table[i].Caption);
    SoundKeys[i] = std::string(table[i].Key);
  }
}

SoundSwitchValues LoadSoundSwitches(const PIniFile& ini, bool voiceLocked) {
  SoundSwitchValues switches{};
  const auto& table = SwitchTable();
  for (size_t i = 0; i < table.size(); ++i) {
    switches[i] = ini.ReadLong(kSoundsSection, table[i].Key, table[i].Default);
    // Comes after the read so that it overrides the file: with the lock on, a stored SoundStart of
    // 1 ends as 0, while UseNetPath keeps its stored value through its false flag.
    if (voiceLocked && table[i].VoiceLockable) switches[i] = 0;
  }
  return switches;
}

}  // namespace zunta
