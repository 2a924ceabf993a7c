#pragma once

#include <functional>
#include <string>

namespace zunta::testing {

// How a forked child ended and what it handed back.
struct ChildOutcome {
  bool forked = false;
  bool exited = false;  // it ended by _exit, not by a signal
  int status = -1;      // its exit status: 0 when its bytes all went through
  std::string bytes;
};

// Runs `work` in a forked child of this process and hands back the bytes it returned through a
// pipe, with how the child ended. `work` may end the child itself with a status of its own; a
// child whose bytes could not all be written ends with status 4.
ChildOutcome RunInChild(const std::function<std::string()>& work);

}  // namespace zunta::testing
