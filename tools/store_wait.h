#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/store/lock_wait.h"

namespace zunta::tool {

// How long the tool's store calls wait for a file that another instance holds: 30 s unless
// `--wait SECONDS` says otherwise.
struct StoreWait {
  std::chrono::milliseconds limit{30000};
};

// Takes a leading "--wait SECONDS" (seconds with a decimal point or comma allowed, 0 to 3600) off
// `arguments`. nullopt, with `problem` set, for a value that is no such number.
std::optional<StoreWait> TakeStoreWait(std::vector<std::string>& arguments, std::string& problem);

// The wait of a store of `path`: it tells on `err` that it waits once a second has passed, and
// gives up after the limit.
LockWait ToolLockWait(const StoreWait& wait, const std::string& path, std::ostream& err);

}  // namespace zunta::tool
