#if defined(_WIN32)

#include <gtest/gtest.h>

namespace zunta {
namespace {

TEST(CrashTest, KilledWriterLeavesWholeFilesWithEveryReportedChange) {
  GTEST_SKIP() << "forks writers and kills them with SIGKILL; Windows has neither fork nor signals";
}

}  // namespace
}  // namespace zunta

#else

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "change_sequence.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::ChangeSequence;
using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::nanoseconds;
namespace fs = std::filesystem;

// Kills per lane; four lanes run side by side. ZUNTA_CRASH_KILLS sets another number.
constexpr int kKillsPerLane = 150;
// A lane whose kills landed inside a write too seldom goes on killing, up to this many times its
// kills, before it fails.
constexpr int kKillBound = 4;

int KillsPerLane() {
  const char* text = std::getenv("ZUNTA_CRASH_KILLS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : kKillsPerLane;
}

// A writer's message on its pipe: kReady once both stores are open, then per change k either k
// (stored) or -1 - k (failed), with the time the change took.
struct Report {
  int64_t change = 0;
  int64_t nanoseconds = 0;
};
constexpr int64_t kReady = std::numeric_limits<int64_t>::min();

void Send(int fd, const Report& report) {
  // Shorter than PIPE_BUF, so a kill never leaves half a message.
  if (write(fd, &report, sizeof report) != sizeof report) _exit(3);
}

// False at the end of the pipe.
bool Receive(int fd, Report& report) {
  ssize_t got = 0;
  while ((got = read(fd, &report, sizeof report)) < 0 && errno == EINTR) {
  }
  return got == sizeof report;
}

// The writer: opens both stores, says so, then makes changes from `first` on and reports each one
// once it is stored, before it starts the next. A change that fails is reported, and the writer
// stops.
[[noreturn]] void RunWriter(const std::string& folder, int64_t first, int report) {
  LRNUsers users;
  users.SetPath(folder + "vusers.ctr");
  LRNSesss results;
  results.SetPath(folder + "vgames.ctr");
  if (!users.Init().Ok() || !results.Init().Ok()) _exit(2);
  Send(report, {kReady, 0});
  for (int64_t k = first;; ++k) {
    const auto began = Clock::now();
    const bool stored = ChangeSequence::Make(k, users, results);
    const Nanoseconds took = Clock::now() - began;
    Send(report, {stored ? k : -1 - k, took.count()});
    if (!stored) _exit(4);
  }
}

// How long one change takes on this machine, in this build and under its present load: the
// median of the last few changes timed. The kills are timed in these units, so that about the
// same share of them lands inside a write on a fast machine and on a slow or busy one.
class ChangeDuration {
 public:
  void Add(Nanoseconds took) {
    recent_.push_back(took);
    if (recent_.size() > kKept) recent_.pop_front();
  }

  Nanoseconds Median() const {
    std::vector<Nanoseconds> sorted(recent_.begin(), recent_.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? std::chrono::milliseconds(1) : sorted[sorted.size() / 2];
  }

 private:
  static constexpr size_t kKept = 15;
  std::deque<Nanoseconds> recent_;
};

// Times a few changes on store files of its own.
ChangeDuration MeasureChanges() {
  testing::TempDir scratch;
  LRNUsers users;
  users.SetPath(scratch.Folder() + "vusers.ctr");
  LRNSesss results;
  results.SetPath(scratch.Folder() + "vgames.ctr");
  ChangeDuration duration;
  if (!users.Init().Ok() || !results.Init().Ok()) return duration;
  for (int64_t k = 0; k < 8; ++k) {
    const auto began = Clock::now();
    ChangeSequence::Make(k, users, results);
    duration.Add(Clock::now() - began);
  }
  return duration;
}

struct LaneFigures {
  int kills = 0;
  int midWrite = 0;        // kills that left a journal beside a file
  int inFlightStored = 0;  // kills after which the change in progress turned out stored
  int64_t confirmed = 0;   // changes found in the files at the end
};

class CrashTest : public ::testing::TestWithParam<int> {};

// A writer is killed with SIGKILL at a random moment, again and again, while it changes both
// store files: after every kill both files read cleanly and hold exactly the changes it reported
// as stored, or those and the one it was making; never fewer. The next writer carries on.
TEST_P(CrashTest, KilledWriterLeavesWholeFilesWithEveryReportedChange) {
  testing::TempDir dir;
  const std::string folder = dir.Folder();
  std::mt19937 random(static_cast<unsigned>(20080 + GetParam()));
  // Delays from a tenth of a change to twenty changes after the writer is ready, spread evenly
  // over the orders of magnitude: most kills land inside a change, at any step of it, and some
  // writers get many changes done.
  std::uniform_real_distribution<double> delayExponent(std::log(0.1), std::log(20.0));
  ChangeDuration duration = MeasureChanges();
  ChangeSequence::State expected;
  LaneFigures figures;
  const auto started = Clock::now();
  const int kills = KillsPerLane();
  // Without kills inside writes the test would prove nothing.
  const int wantedMidWrite = kills / 10 + 1;
  {
    LRNUsers users;
    users.SetPath(folder + "vusers.ctr");
    LRNSesss results;
    results.SetPath(folder + "vgames.ctr");
    ASSERT_TRUE(users.Init().Ok());
    ASSERT_TRUE(results.Init().Ok());
  }

  while (figures.kills < kills ||
         (figures.midWrite < wantedMidWrite && figures.kills < kills * kKillBound)) {
    const int round = figures.kills;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(pipeEnds[0]);
      RunWriter(folder, figures.confirmed, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    Report report;
    const bool ready = Receive(pipeEnds[0], report) && report.change == kReady;
    if (ready) {
      const double units = std::exp(delayExponent(random));
      std::this_thread::sleep_for(
          std::chrono::duration_cast<Nanoseconds>(duration.Median() * units));
    }
    kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(ready) << "kill " << round << ": the writer did not get ready: " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    ++figures.kills;

    int64_t reported = figures.confirmed;
    while (Receive(pipeEnds[0], report)) {
      ASSERT_GE(report.change, 0) << "change " << (-1 - report.change) << " failed";
      ASSERT_EQ(report.change, reported) << "changes reported out of order";
      duration.Add(Nanoseconds(report.nanoseconds));
      ++reported;
    }
    close(pipeEnds[0]);
    if (fs::exists(dir / "vusers.ctr-journal") || fs::exists(dir / "vgames.ctr-journal")) {
      ++figures.midWrite;
    }

    for (int64_t k = figures.confirmed; k < reported; ++k) ChangeSequence::Apply(k, expected);
    ChangeSequence::State withNext = expected;
    ChangeSequence::Apply(reported, withNext);
    ChangeSequence::State found;
    ASSERT_TRUE(ChangeSequence::Read(folder, found)) << "kill " << round << ": a file is damaged";
    if (found == withNext) {
      expected = withNext;
      ++reported;
      ++figures.inFlightStored;
    } else {
      ASSERT_TRUE(found == expected) << "kill " << round << ": the files hold neither the "
                                     << reported << " reported changes nor one more";
    }
    figures.confirmed = reported;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::cout << "lane " << GetParam() << ": " << figures.kills << " kills in " << seconds << " s, "
            << figures.midWrite << " of them (" << 100 * figures.midWrite / figures.kills
            << " %) in the middle of a write (journal left), " << figures.inFlightStored
            << " with the change in progress found stored, " << figures.confirmed
            << " changes in the files; a change took "
            << std::chrono::duration<double, std::micro>(duration.Median()).count()
            << " us at the end\n";
  EXPECT_GE(figures.midWrite, wantedMidWrite)
      << "too few of " << figures.kills << " kills landed inside a write";
}

INSTANTIATE_TEST_SUITE_P(Lanes, CrashTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace zunta

#endif
