#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "store_wait.h"

// The command groups of zunta-tool. Each takes the words after its group name and returns the
// exit code: 0 ok, 1 problem found, 2 bad usage.
namespace zunta::tool {

using Args = std::vector<std::string>;

int RunGameCommand(const Args& args, std::ostream& out, std::ostream& err);
// The commands that open the players and results files (and the log beside them) wait for them
// as `wait` says.
int RunPlayersCommand(const Args& args, const StoreWait& wait, std::ostream& out,
                      std::ostream& err);
int RunResultsCommand(const Args& args, const StoreWait& wait, std::ostream& out,
                      std::ostream& err);
int RunReportCommand(const Args& args, const StoreWait& wait, std::ostream& out, std::ostream& err);
int RunClassCommand(const Args& args, const StoreWait& wait, std::ostream& out, std::ostream& err);

}  // namespace zunta::tool
