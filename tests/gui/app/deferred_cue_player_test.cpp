#include "gui/app/deferred_cue_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zunta {
namespace {

class RecordingPlayer final : public CuePlayer {
 public:
  explicit RecordingPlayer(std::vector<std::string>& played) : played_(played) {}
  void PlayCue(const std::string& name) override { played_.push_back(name); }

 private:
  std::vector<std::string>& played_;
};

// The real player is made once, by whichever comes first, and hears every cue from then on.
TEST(DeferredCuePlayer, MakesThePlayerOnceOnFirstNeed) {
  for (const bool preparedFirst : {true, false}) {
    SCOPED_TRACE(preparedFirst ? "prepared first" : "first cue first");
    int made = 0;
    std::vector<std::string> played;
    DeferredCuePlayer player([&] {
      ++made;
      return std::make_unique<RecordingPlayer>(played);
    });
    EXPECT_EQ(made, 0);
    if (preparedFirst) player.Prepare();
    player.PlayCue("LOAD");
    player.Prepare();
    player.PlayCue("WIN");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(played, (std::vector<std::string>{"LOAD", "WIN"}));
  }
}

// A machine without a sound device gives no player: the cues are skipped and the sound system is
// not asked again for each of them.
TEST(DeferredCuePlayer, NoPlayerSkipsTheCues) {
  int made = 0;
  DeferredCuePlayer player([&]() -> std::unique_ptr<CuePlayer> {
    ++made;
    return nullptr;
  });
  player.PlayCue("LOAD");
  player.PlayCue("WIN");
  player.Prepare();
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace zunta
