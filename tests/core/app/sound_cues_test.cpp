#include "core/app/sound_cues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace zunta {
namespace {

// Every name the two sound players can be given, in either voice and for either game-load cue,
// has its sound in the program folder.
TEST(SoundCues, EveryCueHasItsSound) {
  std::set<std::string> names = {"RANGES", "RANGEA", "RANGEB", "RANGEC", "RANGEE", "TIMEOUT"};
  for (const int32_t voice : {0, 1}) {
    for (const int32_t loadAsStart : {0, 1}) {
      SoundSwitchValues switches{};
      switches[kSwitchSoundFemale] = voice;
      switches[kSwitchLoadAsStart] = loadAsStart;
      for (const std::string& name : BuildSoundCues(switches)) names.insert(name);
    }
  }
  EXPECT_EQ(names.size(), 6u + 18u + 8u);  // the voice cues come in two voices, GAMELOAD once more
  const std::filesystem::path sounds = std::filesystem::path(ZUNTA_PROGRAM_DIR) / "Sounds";
  for (const std::string& name : names) {
    EXPECT_TRUE(std::filesystem::is_regular_file(sounds / (name + ".wav"))) << name;
  }
}

}  // namespace
}  // namespace zunta
