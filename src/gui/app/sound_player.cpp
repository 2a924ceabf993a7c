/*
 * Turns cue names into WAV playback: PlayCue takes the sound from EffectFor, which looks in
 * effects_ first and goes to the disk when the name is new.
 */
#include "gui/app/sound_player.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <utility>

namespace zunta {

std::unique_ptr<SoundPlayer> SoundPlayer::Create(const QString& soundFolder) {
  if (!QDir(soundFolder).exists()) return nullptr;
  if (QMediaDevices::audioOutputs().isEmpty()) return nullptr;
  return std::make_unique<SoundPlayer>(soundFolder);
}

SoundPlayer::SoundPlayer(QString soundFolder) : folder_(std::move(soundFolder)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::PlayCue(const std::string& name) {
  if (QSoundEffect* effect = EffectFor(name)) effect->play();
}

QSoundEffect* SoundPlayer::EffectFor(const std::string& name) {
  const auto found = effects_.find(name);
  if (found != effects_.end()) return found->second;
  // No separator is added here, so the folder must end in one.
  const QString file = folder_ + QString::fromStdString(name) + ".wav";
  QSoundEffect* effect = nullptr;
  if (QFileInfo(file).isFile()) {
    effect = new QSoundEffect(this);  // owned by this object, as Qt children are
    effect->setSource(QUrl::fromLocalFile(file));
  }
  // A missing file is stored as null, so later plays of that name skip the disk check.
  effects_.emplace(name, effect);
  return effect;
}

}  // namespace zunta
