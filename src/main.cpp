// The program: everything but this entry lives in the libraries.
#include <QApplication>

#include "core/app/early_start.h"
#include "gui/app/start_program.h"

int main(int argc, char** argv) {
  // The game libraries are scanned while Qt starts.
  zunta::EarlyStart early = zunta::EarlyStart::ForThisProgram();
  QApplication application(argc, argv);
  return zunta::StartProgram(application, early);
}
