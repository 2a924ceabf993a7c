// The program: everything but this entry lives in the libraries.
#include <QApplication>

#include "core/app/early_start.h"
#include "gui/app/font_preload.h"
#include "gui/app/start_program.h"

int main(int argc, char** argv) {
  // The game libraries are scanned, and the font configuration loaded, while Qt starts.
  zunta::EarlyStart early = zunta::EarlyStart::ForThisProgram();
  zunta::FontPreload fonts;
  QApplication application(argc, argv);
  return zunta::RunProgram(application, early, fonts,
                           zunta::ProgramArguments(application, argc, argv));
}
