#include "bound_by_rights.h"

#if !defined(_WIN32)
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
  int channel[2];
  if (pipe(channel) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    Findings there;
    check(there);
    const std::string text = there.Text();
    const bool sent =
        write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(sent ? 0 : 4);
  }
  close(channel[1]);
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
    findings.append(buffer, static_cast<size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 3) return false;
  if (WEXITSTATUS(status) != 0) findings += "the check's process failed\n";
  return true;
}

void HandOver(const std::filesystem::path& path) {
  if (geteuid() == 0) {
    [[maybe_unused]] const int changed = chown(path.c_str(), kNobody, kNobody);
  }
}

#endif

}  // namespace zunta::testing
