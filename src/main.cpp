// The program: everything but this entry lives in the libraries.
#include <QApplication>

#include "gui/app/start_program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return zunta::StartProgram(application);
}
