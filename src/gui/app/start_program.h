#pragma once

class QApplication;

namespace zunta {

class EarlyStart;

// The program's start: builds the application state from what the early start found, takes its
// games and hands over to the windows. Returns the process's exit code; the program ends when it
// returns.
int StartProgram(QApplication& application, EarlyStart& early);

}  // namespace zunta
