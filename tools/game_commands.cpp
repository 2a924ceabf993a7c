#include <ostream>

#include "commands.h"

namespace zunta::tool {

// Replaced by the game commands.
int RunGameCommand(const Args&, std::ostream&, std::ostream& err) {
  err << "zunta-tool: game commands are not built yet\n";
  return 2;
}

}  // namespace zunta::tool
