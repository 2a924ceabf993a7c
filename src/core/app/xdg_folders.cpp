/*
 * Works out the user's and the system's data folders from environment values.
 * CurrentXdgEnvironment takes a snapshot, and the two lookups read nothing but the snapshot they
 * are given. They judge a path by its text alone and do not look whether the folder exists.
 */
#include "core/app/xdg_folders.h"

#include <cstdlib>
#include <string_view>

namespace zunta {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

// "/usr/share/" and "/usr/share" name the same folder; "/" stays as it is.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

XdgEnvironment CurrentXdgEnvironment() {
  return {Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS"), Variable("HOME")};
}

std::string UserDataHome(const XdgEnvironment& Environment) {
  if (IsAbsolute(Environment.DataHome)) return WithoutTrailingSlash(Environment.DataHome);
  if (IsAbsolute(Environment.Home)) {
    std::string home = WithoutTrailingSlash(Environment.Home);
    // Keeps a home of "/" from giving "//.local/share"; the result is "/.local/share".
    if (home == "/") home.clear();
    return home + "/.local/share";
  }
  return {};
}

std::vector<std::string> SystemDataFolders(const XdgEnvironment& Environment) {
  std::vector<std::string> folders;
  std::string_view rest = Environment.DataDirs;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    // Without a further colon the count is npos, which takes the whole rest. "/a/::b:/c" gives
    // "/a" and "/c", as the empty and the relative entry fail IsAbsolute.
    const std::string_view entry = rest.substr(0, colon);
    if (IsAbsolute(entry)) folders.push_back(WithoutTrailingSlash(std::string(entry)));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  if (folders.empty()) folders = {"/usr/local/share", "/usr/share"};
  return folders;
}

}  // namespace zunta
