#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "gui/controls/cue_player.h"

class QSoundEffect;

namespace zunta {

// The program's sound cues: a cue name plays `<folder><NAME>.wav` without waiting. Each cue's
// sound is loaded once, when it is first played, and kept. A cue without a file plays nothing.
class SoundPlayer final : public QObject, public CuePlayer {
  Q_OBJECT

 public:
  // A player, or nothing when it cannot be made: no sound folder, or no audio device. The
  // program then plays no cues and goes on.
  static std::unique_ptr<SoundPlayer> Create(const QString& soundFolder);

  explicit SoundPlayer(QString soundFolder);
  ~SoundPlayer() override;

  void PlayCue(const std::string& name) override;

 private:
  QSoundEffect* EffectFor(const std::string& name);

  QString folder_;
  std::map<std::string, QSoundEffect*> effects_;  // children of this object
};

}  // namespace zunta
