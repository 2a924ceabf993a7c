// The program: everything but this entry lives in the libraries.
#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/app/early_start.h"
#include "gui/app/font_preload.h"
#include "gui/app/start_program.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for every thread: the memory that the early threads below take and give back is
  // then used again by the window, where each thread's own heap would keep it for nobody.
  mallopt(M_ARENA_MAX, 1);
#endif
  // The game libraries are scanned, and the font configuration loaded, while Qt starts.
  zunta::EarlyStart early = zunta::EarlyStart::ForThisProgram();
  zunta::FontPreload fonts;
  QApplication application(argc, argv);
  return zunta::RunProgram(application, early, fonts,
                           zunta::ProgramArguments(application, argc, argv));
}
