#pragma once

#include <QString>
#include <memory>

#include "gui/controls/cue_player.h"

namespace zunta {

// The sound players live in a module of their own below the program (modules/zunta-sound), which
// alone links Qt Multimedia: the sound system and everything it pulls in (the sound server's
// client, the decoders) is loaded when the first player is made, once the window shows, instead of
// before the program's first line runs.
class SoundModule {
 public:
  // The module's file below `programFolder` (ending in a separator), without the platform's
  // suffix.
  static QString PathIn(const QString& programFolder);

  // The entry that the module exports: a new player of the cues in the folder, or null.
  using Maker = CuePlayer* (*)(const QString& soundFolder);
  static constexpr const char* kMakerName = "zunta_make_sound_player";

  // The module's entry, loading the module from `programFolder`; null when it is missing, is no
  // module of this program, or cannot be loaded. The module stays loaded to the program's end.
  static Maker FindMaker(const QString& programFolder);

  // A player of the cues in `soundFolder` from the module in `programFolder`, or nothing when the
  // module cannot be found, or it can make no player (no sound folder, no audio device): the
  // program then plays no cues and goes on.
  static std::unique_ptr<CuePlayer> MakePlayer(const QString& programFolder,
                                               const QString& soundFolder);
};

}  // namespace zunta
