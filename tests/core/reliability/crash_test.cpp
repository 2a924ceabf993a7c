#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "change_sequence.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::ChangeSequence;
namespace fs = std::filesystem;

// Kills per lane; four lanes run side by side. ZUNTA_CRASH_KILLS sets another number.
constexpr int kKillsPerLane = 150;

int KillsPerLane() {
  const char* text = std::getenv("ZUNTA_CRASH_KILLS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : kKillsPerLane;
}

// The writer: makes changes from `first` on and reports each one on `report` once it is stored,
// before it starts the next. A change that fails is reported as -1 - k, and the writer stops.
[[noreturn]] void RunWriter(const std::string& folder, int64_t first, int report) {
  LRNUsers users;
  users.SetPath(folder + "vusers.ctr");
  LRNSesss results;
  results.SetPath(folder + "vgames.ctr");
  if (!users.Init().Ok() || !results.Init().Ok()) _exit(2);
  for (int64_t k = first;; ++k) {
    const bool stored = ChangeSequence::Make(k, users, results);
    const int64_t message = stored ? k : -1 - k;
    if (write(report, &message, sizeof message) != sizeof message) _exit(3);
    if (!stored) _exit(4);
  }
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
  // Delays spread evenly over the orders of magnitude from 100 µs to 20 ms: a change takes about a
  // millisecond here, so most kills land inside one, and some writers get many changes done.
  std::uniform_real_distribution<double> delayExponent(std::log(100.0), std::log(20000.0));
  ChangeSequence::State expected;
  LaneFigures figures;
  const auto started = std::chrono::steady_clock::now();
  const int kills = KillsPerLane();
  {
    LRNUsers users;
    users.SetPath(folder + "vusers.ctr");
    LRNSesss results;
    results.SetPath(folder + "vgames.ctr");
    ASSERT_TRUE(users.Init().Ok());
    ASSERT_TRUE(results.Init().Ok());
  }

  for (int round = 0; round < kills; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(pipeEnds[0]);
      RunWriter(folder, figures.confirmed, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::this_thread::sleep_for(
        std::chrono::microseconds(static_cast<int64_t>(std::exp(delayExponent(random)))));
    kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    ++figures.kills;

    int64_t reported = figures.confirmed;
    int64_t message = 0;
    while (read(pipeEnds[0], &message, sizeof message) == sizeof message) {
      ASSERT_GE(message, 0) << "change " << (-1 - message) << " failed";
      ASSERT_EQ(message, reported) << "changes reported out of order";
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
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "lane " << GetParam() << ": " << figures.kills << " kills in " << seconds << " s, "
            << figures.midWrite << " of them in the middle of a write (journal left), "
            << figures.inFlightStored << " with the change in progress found stored, "
            << figures.confirmed << " changes in the files\n";
  // Without kills inside writes the test would prove nothing.
  EXPECT_GT(figures.midWrite, kills / 10);
}

INSTANTIATE_TEST_SUITE_P(Lanes, CrashTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace zunta
