#pragma once

#include <string>
#include <vector>

namespace zunta {

// The values of the environment that the desktop's base folder rules read. A variable that is
// not set is "".
struct XdgEnvironment {
  std::string DataHome;  // XDG_DATA_HOME
  std::string DataDirs;  // XDG_DATA_DIRS
  std::string Home;      // HOME
};

// The running process's values.
XdgEnvironment CurrentXdgEnvironment();

// The user's own data folder, without a trailing separator: DataHome when it is an absolute path,
// else Home + "/.local/share" when Home is one; "" when neither gives a folder. A relative value
// counts as unset, as the rules say.
std::string UserDataHome(const XdgEnvironment& Environment);

// The system's data folders in their order of precedence, each without a trailing separator:
// the absolute entries of DataDirs (separated by ':'), or "/usr/local/share" and "/usr/share"
// when DataDirs gives none.
std::vector<std::string> SystemDataFolders(const XdgEnvironment& Environment);

}  // namespace zunta
