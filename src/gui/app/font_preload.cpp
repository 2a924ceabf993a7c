#include "gui/app/font_preload.h"

#if defined(ZUNTA_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace zunta {

FontPreload::FontPreload() {
#if defined(ZUNTA_HAS_FONTCONFIG)
  // FcInit sets the process's one configuration, which every later FcInit, Qt's among them, finds.
  worker_ = std::thread([] { FcInit(); });
#endif
}

FontPreload::~FontPreload() {
  Wait();
}

void FontPreload::Wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace zunta
