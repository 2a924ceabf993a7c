#pragma once

#include <string>
#include <string_view>

namespace zunta {

// What start-up learns about the machine before it creates anything.
struct Environment {
  std::string AppFolder;  // folder of the running program, ending in exactly one separator
  // AppFolder + "Data/" (under Windows "Data\"), the game library; "" when AppFolder is unknown
  std::string DataFolder;
  float TwipsPerPixelX = 0;
  float TwipsPerPixelY = 0;
};

// Twips per screen pixel at the given dots per inch (1440 / dpi: 15 at 96, 12 at 120). A value
// that is not a positive finite number gives the 96-dpi ratio, so that no window is sized by zero.
float TwipsPerPixel(double dotsPerInch);

// The folder part of an executable's full path, with its separator: "/opt/zunta/zunta" gives
// "/opt/zunta/", "/zunta" gives "/", "C:\zunta.exe" gives "C:\". "" when the path names no folder.
std::string FolderOfExecutable(std::string_view executablePath);

// The folder of the running program (from /proc/self/exe, or GetModuleFileName under Windows) as
// FolderOfExecutable gives it; "" when the system does not tell.
std::string ProgramFolder();

// The environment with the screen's logical dots per inch, which the window system supplies.
Environment ProbeEnvironment(double dotsPerInchX, double dotsPerInchY);

}  // namespace zunta
