#pragma once

class QApplication;

namespace zunta {

// The program's start: builds the application state, finds the games and hands over to the
// windows. Returns the process's exit code; the program ends when it returns.
int StartProgram(QApplication& application);

}  // namespace zunta
