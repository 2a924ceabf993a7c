#include "bound_by_rights.h"

#if !defined(_WIN32)
#include <grp.h>
#include <unistd.h>
#endif

#include "child_process.h"

namespace zunta::testing {

#if defined(_WIN32)

// Windows keeps rights in access lists, not in the owner's, group's and others' bits that the
// checks set: no check of them can run there.
bool RunBoundByRights(const std::function<void(Findings&)>&, std::string&) {
  return false;
}

void HandOver(const std::filesystem::path&) {}

#else

namespace {

// The user that rights checks run as when the tests run as root, who reads and writes whatever
// the rights say.
constexpr uid_t kNobody = 65534;

}  // namespace

bool RunBoundByRights(const std::function<void(Findings&)>& check, std::string& findings) {
  if (geteuid() != 0) {
    Findings here;
    check(here);
    findings = here.Text();
    return true;
  }
  const ChildOutcome child = RunInChild([&check] {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    Findings there;
    check(there);
    return there.Text();
  });
  if (!child.exited || child.status == 3) return false;
  findings = child.bytes;
  if (child.status != 0) findings += "the check's process failed\n";
  return true;
}

void HandOver(const std::filesystem::path& path) {
  if (geteuid() == 0) {
    [[maybe_unused]] const int changed = chown(path.c_str(), kNobody, kNobody);
  }
}

#endif

}  // namespace zunta::testing
