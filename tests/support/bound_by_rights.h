#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace zunta::testing {

// Collects what went wrong in a check that may run in another process.
class Findings {
 public:
  void Check(bool ok, const std::string& what) {
    if (!ok) lines_ << what << '\n';
  }
  std::string Text() const { return lines_.str(); }

 private:
  std::ostringstream lines_;
};

// Runs `check` as a user whom file rights bind: in this process for an ordinary user, in a child
// that has given up root otherwise (CI runs as root, and root reads and writes whatever the rights
// say). Its findings come back in `findings`. False when no such user can be had, and always on
// Windows, whose rights are not the bits that the checks set.
bool RunBoundByRights(const std::function<void(Findings&)>& check, std::string& findings);

// Makes a file or folder the own of the user that RunBoundByRights runs checks as.
void HandOver(const std::filesystem::path& path);

}  // namespace zunta::testing
