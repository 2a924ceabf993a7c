// zunta-tool: builds, prints and checks game files, reads and changes the players and results
// files, and reports on a class, for teachers and for tests.
#include <iostream>
#include <string>

#include "argument_checks.h"
#include "commands.h"
#include "core/files/application_id.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  zunta-tool game pack [--as-is] SOURCE.txt OUT.vlk\n"
    "                                             build a game file from its source\n"
    "  zunta-tool game dump FILE.vlk              print the game's source form\n"
    "  zunta-tool game check PATH...              explain why games are not usable\n"
    "  zunta-tool players list FILE\n"
    "  zunta-tool players add FILE NICK\n"
    "  zunta-tool players remove FILE NICK\n"
    "  zunta-tool results list FILE [--csv [--separator ;|,|tab] | --csv-plain] [--data DIR]\n"
    "  zunta-tool results add FILE NICK GAME-ID HUNDREDTHS GRADE\n"
    "  zunta-tool report FOLDER [-o REPORT.html] [--csv DIR [--separator ;|,|tab]]\n"
    "                    [--data DATA-FOLDER]       the teacher's report of the class\n"
    "  zunta-tool id                              print a new identifier\n"
    "zunta-tool GROUP --help tells more of each group\n";

// Refuses extra words instead of ignoring them. Returns 2 for those, 1 when no identifier could be
// made, and 0 after printing one.
int RunIdCommand(const zunta::tool::Args& args) {
  if (zunta::tool::WantsHelp(args)) {
    std::cout << "usage:\n  zunta-tool id\n      print a new identifier for a game's ID line\n";
    return 0;
  }
  if (!args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string id = zunta::NewApplicationId();
  // An empty text is how a failure arrives here. It must not be printed, or a script would take
  // the blank line for an identifier.
  if (id.empty()) {
    std::cerr << "zunta-tool: the system gave no random bytes for an identifier\n";
    return 1;
  }
  std::cout << id << '\n';
  return 0;
}

}  // namespace

// Picks the command by the first word and returns its result as the exit code of the process. The
// group commands get the streams as parameters, so they can also be run with other streams.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string group = argv[1];
  // Leaves out the program's name and the group. With the group alone, argc is 2, both pointers
  // are equal and the list is empty.
  const zunta::tool::Args args(argv + 2, argv + argc);
  if (group == "game") return zunta::tool::RunGameCommand(args, std::cout, std::cerr);
  if (group == "players") return zunta::tool::RunPlayersCommand(args, std::cout, std::cerr);
  if (group == "results") return zunta::tool::RunResultsCommand(args, std::cout, std::cerr);
  if (group == "report") return zunta::tool::RunReportCommand(args, std::cout, std::cerr);
  if (group == "id") return RunIdCommand(args);
  if (group == "--help" || group == "-h" || group == "help") {
    // Help that was asked for goes to standard output with code 0. The same text after a mistake
    // goes to standard error with code 2, which keeps it out of redirected output.
    std::cout << kUsage;
    return 0;
  }
  std::cerr << kUsage;
  return 2;
}
