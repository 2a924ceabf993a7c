#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command groups of zunta-tool. Each takes the words after its group name and returns the
// exit code: 0 ok, 1 problem found, 2 bad usage.
namespace zunta::tool {

using Args = std::vector<std::string>;

int RunGameCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunPlayersCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunResultsCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunReportCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunClassCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace zunta::tool
