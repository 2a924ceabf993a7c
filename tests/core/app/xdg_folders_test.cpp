#include "core/app/xdg_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zunta {
namespace {

// The user's data folder follows the base folder rules: an absolute XDG_DATA_HOME, else the home
// folder's .local/share; relative values count as unset.
TEST(XdgFolders, UserDataHome) {
  struct Case {
    XdgEnvironment environment;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"/x/data", "", "/home/u"}, "/x/data"},
      {{"/x/data/", "", "/home/u"}, "/x/data"},
      {{"", "", "/home/u"}, "/home/u/.local/share"},
      {{"", "", "/home/u/"}, "/home/u/.local/share"},
      {{"relative/data", "", "/home/u"}, "/home/u/.local/share"},
      {{"", "", "/"}, "/.local/share"},
      {{"", "", "relative"}, ""},
      {{"", "", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment.DataHome + " | " + c.environment.Home);
    EXPECT_EQ(UserDataHome(c.environment), c.expected);
  }
}

// The system folders come in their given order, relative and empty entries dropped, with the
// standard pair when nothing usable is left.
TEST(XdgFolders, SystemDataFolders) {
  struct Case {
    std::string dataDirs;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"", {"/usr/local/share", "/usr/share"}},
      {"/opt/share", {"/opt/share"}},
      {"/a/:/b", {"/a", "/b"}},
      {"::/a::relative:/b:", {"/a", "/b"}},
      {"relative:also", {"/usr/local/share", "/usr/share"}},
      {"/", {"/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDirs);
    EXPECT_EQ(SystemDataFolders({"", c.dataDirs, ""}), c.expected);
  }
}

}  // namespace
}  // namespace zunta
