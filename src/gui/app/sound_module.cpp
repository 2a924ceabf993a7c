#include "gui/app/sound_module.h"

#include <QLibrary>

namespace zunta {

QString SoundModule::PathIn(const QString& programFolder) {
  return programFolder + "modules/zunta-sound";
}

SoundModule::Maker SoundModule::FindMaker(const QString& programFolder) {
  // A QLibrary that goes does not unload its library: the players' code stays.
  QLibrary module(PathIn(programFolder));
  return reinterpret_cast<Maker>(module.resolve(kMakerName));
}

std::unique_ptr<CuePlayer> SoundModule::MakePlayer(const QString& programFolder,
                                                   const QString& soundFolder) {
  const Maker make = FindMaker(programFolder);
  if (make == nullptr) return nullptr;
  return std::unique_ptr<CuePlayer>(make(soundFolder));
}

}  // namespace zunta
