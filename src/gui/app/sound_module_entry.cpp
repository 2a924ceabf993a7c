// The one entry of the sound module (SoundModule): the program finds it by name once loaded.
#include <QString>
#include <type_traits>

#include "gui/app/sound_module.h"
#include "gui/app/sound_player.h"

extern "C" Q_DECL_EXPORT zunta::CuePlayer* zunta_make_sound_player(const QString& soundFolder) {
  return zunta::SoundPlayer::Create(soundFolder).release();
}

// The type the program calls the entry through.
static_assert(std::is_same_v<decltype(&zunta_make_sound_player), zunta::SoundModule::Maker>);
