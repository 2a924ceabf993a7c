// zunta-tool: builds, prints and checks game files, reads and changes the players and results
// files, and reports on a class, for teachers and for tests.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
// windows.h first: the shell's header builds on it.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "core/text/utf16.h"
#endif

#include "argument_checks.h"
#include "commands.h"
#include "core/files/application_id.h"
#include "tool_text.h"

namespace {

constexpr const char* kUsage = zunta::tool::N_(
    "usage:\n"
    "  zunta-tool game pack [--as-is] SOURCE.txt OUT.vlk\n"
    "                                             build a game file from its source\n"
    "  zunta-tool game dump FILE.vlk              print the game's source form\n"
    "  zunta-tool game check PATH...              explain why games are not usable\n"
    "  zunta-tool game publish [--replace|--keep] FILE.vlk FOLDER\n"
    "                                             put a game into a class folder's Data\n"
    "  zunta-tool players list FILE\n"
    "  zunta-tool players add FILE NICK\n"
    "  zunta-tool players remove FILE|FOLDER NICK  a pupil with results and plays\n"
    "  zunta-tool players rename FOLDER OLD NEW\n"
    "  zunta-tool class archive FOLDER            start a new term with an empty class\n"
    "  zunta-tool results list FILE [--csv [--separator ;|,|tab] | --csv-plain] [--data DIR]\n"
    "  zunta-tool results add FILE NICK GAME-ID HUNDREDTHS GRADE\n"
    "  zunta-tool report FOLDER [-o REPORT.html] [--csv DIR [--separator ;|,|tab]]\n"
    "                    [--data DATA-FOLDER]... [--all-games] [--pupils]\n"
    "                                             the teacher's report of the class\n"
    "  zunta-tool id                              print a new identifier\n"
    "zunta-tool --wait SECONDS GROUP ...          how long a shared file that another computer\n"
    "                                             holds is waited for (30 s unless given)\n"
    "zunta-tool GROUP --help tells more of each group\n");

int RunIdCommand(const zunta::tool::Args& args) {
  using zunta::tool::Tr;
  if (zunta::tool::WantsHelp(args)) {
    std::cout << Tr("usage:\n  zunta-tool id\n      print a new identifier for a game's ID line\n");
    return 0;
  }
  if (!args.empty()) {
    std::cerr << Tr(kUsage);
    return 2;
  }
  const std::string id = zunta::NewApplicationId();
  if (id.empty()) {
    std::cerr << "zunta-tool: " << Tr("the system gave no random bytes for an identifier") << '\n';
    return 1;
  }
  std::cout << id << '\n';
  return 0;
}

#if defined(_WIN32)

// The console of a Windows machine shows text in its own code page, and main's arguments come in
// it too, where a name like "C:\Класс" may not fit. The tool speaks UTF-8 on both: the console
// shows UTF-8 while the tool runs, the arguments are read as the system's UTF-16, and the output
// is written byte for byte (no "\r" put before "\n"), the same bytes as on the other systems.
class WindowsConsole {
 public:
  WindowsConsole() : outputCodePage_(GetConsoleOutputCP()) {
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
  ~WindowsConsole() {
    std::cout.flush();
    std::cerr.flush();
    if (outputCodePage_ != 0) SetConsoleOutputCP(outputCodePage_);
  }
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

 private:
  const UINT outputCodePage_;  // 0 without a console
};

// The arguments after the program's name, in UTF-8.
std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(zunta::FromUtf16(wide[i]));
  LocalFree(wide);
  return arguments;
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

#endif

int Run(std::vector<std::string> arguments) {
  using zunta::tool::Tr;
  zunta::tool::StartToolTexts();
  std::string problem;
  const std::optional<zunta::tool::StoreWait> wait = zunta::tool::TakeStoreWait(arguments, problem);
  if (!wait) {
    std::cerr << "zunta-tool: " << problem << "\n" << Tr(kUsage);
    return 2;
  }
  if (arguments.empty()) {
    std::cerr << Tr(kUsage);
    return 2;
  }
  const std::string& group = arguments.front();
  const zunta::tool::Args args(arguments.begin() + 1, arguments.end());
  if (group == "game") return zunta::tool::RunGameCommand(args, std::cout, std::cerr);
  if (group == "players") return zunta::tool::RunPlayersCommand(args, *wait, std::cout, std::cerr);
  if (group == "results") return zunta::tool::RunResultsCommand(args, *wait, std::cout, std::cerr);
  if (group == "report") return zunta::tool::RunReportCommand(args, *wait, std::cout, std::cerr);
  if (group == "class") return zunta::tool::RunClassCommand(args, *wait, std::cout, std::cerr);
  if (group == "id") return RunIdCommand(args);
  if (group == "--help" || group == "-h" || group == "help") {
    std::cout << Tr(kUsage);
    return 0;
  }
  std::cerr << Tr(kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  const WindowsConsole console;
#endif
  return Run(CommandLineArguments(argc, argv));
}
