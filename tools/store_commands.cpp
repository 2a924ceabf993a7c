#include <ostream>

#include "commands.h"

namespace zunta::tool {

// Replaced by the players and results commands.
int RunPlayersCommand(const Args&, std::ostream&, std::ostream& err) {
  err << "zunta-tool: players commands are not built yet\n";
  return 2;
}

int RunResultsCommand(const Args&, std::ostream&, std::ostream& err) {
  err << "zunta-tool: results commands are not built yet\n";
  return 2;
}

}  // namespace zunta::tool
