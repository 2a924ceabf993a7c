// Sixteen instances making 300 changes each on both store files, all at once and then one after
// another, in the same repetition: the wall time and the instances' CPU time (user and system) of
// both ways. Waiting instances should cost little: the goal is at most 1.5 times the CPU of the
// same changes made one after another, and a wall time no longer than theirs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../core/reliability/load_instance.h"
#include "temp_dir.h"

namespace {

using namespace zunta;
using zunta::testing::LoadInstance;
using Clock = std::chrono::steady_clock;

constexpr int kInstances = 16;
constexpr int kChanges = 300;

struct RunFigures {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  bool failed = false;
};

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One instance in a child process: waits until `startPipe` closes, makes its changes and exits
// with 0 when all were stored. `messageMicroseconds` is what its user interface spends on its
// messages before each attempt to open a file.
[[noreturn]] void RunInstance(const std::string& folder, int process, int startPipe,
                              int messageMicroseconds) {
  char c = 0;
  [[maybe_unused]] const ssize_t waited = read(startPipe, &c, 1);
  const auto processMessages = [messageMicroseconds] {
    if (messageMicroseconds > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(messageMicroseconds));
    }
  };
  LRNUsers users;
  users.SetPath(folder + "vusers.ctr");
  users.SetMessageProcessing(processMessages);
  LRNSesss results;
  results.SetPath(folder + "vgames.ctr");
  results.SetMessageProcessing(processMessages);
  if (!users.Init().Ok() || !results.Init().Ok()) _exit(2);
  for (int i = 0; i < kChanges; ++i) {
    if (!LoadInstance::Make(process, i, users, results)) _exit(3);
  }
  _exit(0);
}

// Runs the instances on fresh store files, all at once (`together`) or each after the previous
// one has ended.
RunFigures RunInstances(bool together, int messageMicroseconds) {
  zunta::testing::TempDir dir;
  {
    LRNUsers users;
    users.SetPath(dir.Folder() + "vusers.ctr");
    LRNSesss results;
    results.SetPath(dir.Folder() + "vgames.ctr");
    if (!users.Init().Ok() || !results.Init().Ok()) return {0, 0, true};
  }
  RunFigures figures;
  const auto wait = [&figures](pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      figures.failed = true;
    }
  };
  int start[2];
  if (pipe(start) != 0) return {0, 0, true};
  const double cpuBefore = ChildrenCpuSeconds();
  const auto began = Clock::now();
  if (!together) close(start[1]);
  std::vector<pid_t> children;
  for (int process = 0; process < kInstances; ++process) {
    const pid_t pid = fork();
    if (pid < 0) return {0, 0, true};
    if (pid == 0) {
      if (together) close(start[1]);
      RunInstance(dir.Folder(), process, start[0], messageMicroseconds);
    }
    if (together) {
      children.push_back(pid);
    } else {
      wait(pid);
    }
  }
  close(start[0]);
  if (together) {
    close(start[1]);
    for (const pid_t pid : children) wait(pid);
  }
  figures.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
  figures.cpuSeconds = ChildrenCpuSeconds() - cpuBefore;
  return figures;
}

// The argument is the time each instance's user interface spends on its messages per attempt, in
// microseconds.
void BM_SixteenInstancesTogetherAndOneAfterAnother(benchmark::State& state) {
  const int messageMicroseconds = static_cast<int>(state.range(0));
  RunFigures alone;
  RunFigures together;
  for (auto _ : state) {
    alone = RunInstances(false, messageMicroseconds);
    together = RunInstances(true, messageMicroseconds);
    if (alone.failed || together.failed) {
      state.SkipWithError("an instance failed");
      return;
    }
    state.SetIterationTime(together.wallSeconds);
  }
  state.counters["alone_wall_s"] = alone.wallSeconds;
  state.counters["alone_cpu_s"] = alone.cpuSeconds;
  state.counters["together_wall_s"] = together.wallSeconds;
  state.counters["together_cpu_s"] = together.cpuSeconds;
  state.counters["cpu_ratio"] = together.cpuSeconds / alone.cpuSeconds;
  state.counters["wall_ratio"] = together.wallSeconds / alone.wallSeconds;
}
BENCHMARK(BM_SixteenInstancesTogetherAndOneAfterAnother)
    ->Arg(0)
    ->Arg(50)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
