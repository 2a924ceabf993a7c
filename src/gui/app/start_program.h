#pragma once

class QApplication;

namespace zunta {

class EarlyStart;
class FontPreload;

// The program's start: builds the application state from what the early start found, takes its
// games, waits for the fonts' configuration before the first font is used, and hands over to the
// windows. Returns the process's exit code; the program ends when it
// returns.
int StartProgram(QApplication& application, EarlyStart& early, FontPreload& fonts);

}  // namespace zunta
