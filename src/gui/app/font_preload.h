#pragma once

#include <thread>

namespace zunta {

// Loads the system's font configuration on a thread of its own while Qt connects to the display.
// Reading the configuration and checking the font caches is the dearest part of the first text a
// program draws, and Qt does it on the first use of a font, after its own start; done ahead, that
// use finds it ready. Where the fonts need no such loading (Windows), this does nothing.
class FontPreload {
 public:
  FontPreload();
  // Waits for the loading, as Wait does.
  ~FontPreload();
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

  // Returns once the configuration is loaded. To be called before the first use of a font: a use
  // that came first would load a configuration of its own beside this one.
  void Wait();

 private:
  std::thread worker_;
};

}  // namespace zunta
