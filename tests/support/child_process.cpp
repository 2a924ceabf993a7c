/*
 * Runs work in a forked copy of the test process and carries the bytes it returns back through a
 * pipe. The parent reads to the end of the stream before it waits for the child: waiting first
 * would hang both once the output outgrew the pipe's buffer.
 */
#include "child_process.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zunta::testing {

#if defined(_WIN32)

// Windows has no fork: nothing runs, and the outcome says so.
ChildOutcome RunInChild(const std::function<std::string()>&) {
  return {};
}

#else

ChildOutcome RunInChild(const std::function<std::string()>& work) {
  ChildOutcome outcome;
  int channel[2];
  if (pipe(channel) != 0) return outcome;
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return outcome;
  }
  if (child == 0) {
    close(channel[0]);
    const std::string bytes = work();
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = write(channel[1], bytes.data() + sent, bytes.size() - sent);
      if (n <= 0) _exit(4);
      sent += static_cast<size_t>(n);
    }
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise run or print twice.
    _exit(0);
  }
  outcome.forked = true;
  // The parent must drop its own write end: while that stays open, read never reports the end of
  // the stream and the loop below never finishes.
  close(channel[1]);
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
    outcome.bytes.append(buffer, static_cast<size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    outcome.exited = true;
    outcome.status = WEXITSTATUS(status);
  }
  return outcome;
}

#endif

}  // namespace zunta::testing
