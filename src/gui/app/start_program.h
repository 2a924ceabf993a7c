#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/store/lock_wait.h"

class QApplication;

namespace zunta {

struct ApplicationState;
class EarlyStart;
class FontPreload;
class MainWindow;

// What start-up hands to the outside world, so that a test can stand in for it.
struct StartHooks {
  // Tells the user something with a message box (a plain-text one unless set).
  std::function<void(const QString& text)> tell;
  // Asks the user a yes/no question (a plain-text box, No the default, unless set); true for yes.
  std::function<bool(const QString& question)> ask;
  // How the stores wait for a file that another machine holds (its clock, pause and limit);
  // start-up adds the message processing and the waiting line, and calls its `waiting` after the
  // line is shown or hidden. 30 s by default.
  std::optional<LockWait> lockWait;
};

// The program once started: its state, its sound players and windows, until it is destroyed.
class RunningProgram {
 public:
  virtual ~RunningProgram() = default;
  virtual ApplicationState& State() = 0;
  virtual MainWindow& Window() = 0;
};

// The program's start: builds the application state from what the early start found, takes its
// games and opens the one the arguments (those after the program's name, as their bytes) name,
// waits for the fonts' configuration before the first font is used, and shows the main window
// with the first game on its table before any shared file is opened, so that a file another
// machine holds shows a window that waits, and says so, rather than nothing. Then the players and
// results files are opened (in the network folder when it is chosen and answers), the pseudonym
// checked, the wins that waited on this machine written, and the status and record lines filled.
// Null when the library holds no usable game: the user was told, and the program ends.
std::unique_ptr<RunningProgram> StartProgram(QApplication& application, EarlyStart& early,
                                             FontPreload& fonts,
                                             const std::vector<std::string>& arguments,
                                             StartHooks hooks = {});

// StartProgram, then the windows' event loop until the main window unloads. Returns the process's
// exit code.
int RunProgram(QApplication& application, EarlyStart& early, FontPreload& fonts,
               const std::vector<std::string>& arguments);

// The program's arguments after its name as the file system spells names: on POSIX systems the
// bytes of argv (a game file's name may be Windows-1251, which no text decoding keeps), elsewhere
// the toolkit's arguments in UTF-8. Call after the application was made, which takes its own
// options out of argv.
std::vector<std::string> ProgramArguments(const QApplication& application, int argc, char** argv);

}  // namespace zunta
