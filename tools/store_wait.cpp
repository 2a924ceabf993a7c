/*
 * TakeStoreWait turns the user's seconds into a millisecond limit and shortens the argument list;
 * ToolLockWait then pairs that limit with a notice for one path.
 */
#include "store_wait.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "tool_text.h"

namespace zunta::tool {

std::optional<StoreWait> TakeStoreWait(std::vector<std::string>& arguments, std::string& problem) {
  StoreWait wait;
  if (arguments.empty() || arguments.front() != "--wait") return wait;
  if (arguments.size() < 2) {
    problem = Tr("--wait needs the seconds to wait after it");
    return std::nullopt;
  }
  std::string text = arguments[1];
  // strtod expects a point because StartToolTexts leaves the numeric locale alone; the message
  // below still quotes the argument as typed.
  std::replace(text.begin(), text.end(), ',', '.');
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // For "5s" strtod stops before the end, so it is refused; NaN would pass both range comparisons,
  // hence isfinite.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
      seconds > 3600) {
    problem = Fill(Tr("--wait takes seconds from 0 to 3600, not \"{1}\""), {arguments[1]});
    return std::nullopt;
  }
  // "2,5" gives 2500 ms.
  wait.limit = std::chrono::milliseconds(std::llround(seconds * 1000));
  arguments.erase(arguments.begin(), arguments.begin() + 2);
  return wait;
}

LockWait ToolLockWait(const StoreWait& wait, const std::string& path, std::ostream& err) {
  LockWait lockWait;
  lockWait.limit = wait.limit;
  const auto seconds = std::chrono::duration<double>(wait.limit).count();
  // Holds err by reference, so the stream must outlive the returned LockWait; path and seconds are
  // copies.
  lockWait.waiting = [&err, path, seconds](bool waiting) {
    if (!waiting) return;
    std::ostringstream limit;
    limit << seconds;
    err << "zunta-tool: "
        << Fill(Tr("{1} is held by another computer; waiting for it, at most {2} s (--wait "
                   "SECONDS changes it)"),
                {path, limit.str()})
        << '\n';
    err.flush();
  };
  return lockWait;
}

}  // namespace zunta::tool
