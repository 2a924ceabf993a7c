// Game files through a file layer that fails one call at a time: a store leaves the old file or
// the new one and says which, a read fails with a defined fault and touches nothing, the library
// scan passes over just the game it could not read.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "fault_file_system.h"
#include "game_fixture.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::CallKind;
using testing::FaultPlan;
using testing::FaultyFileSystem;
using testing::FileCall;
using testing::GameFile;
using testing::kTestId;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
using testing::WriteGameFolder;
namespace fs = std::filesystem;

constexpr CallKind kAllKinds[] = {CallKind::kOpen,  CallKind::kRead,  CallKind::kWrite,
                                  CallKind::kFlush, CallKind::kClose, CallKind::kName};

int CountOf(const std::vector<FileCall>& calls, CallKind kind) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [kind](const FileCall& c) { return c.kind == kind; }));
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

ZUNTAGame NewRecord() {
  ZUNTAGame game;
  game.SetID(kTestId);
  game.SetSubtitle("Новая");
  game.AddTask("раз\r\nдва");
  return game;
}

// Whichever call fails while a game is stored, and whether it fails once or from then on, the
// file afterwards is the old one or the new one, Store says which, and no temporary file stays
// unless removing it failed too.
TEST(GameFileFaults, StoreLeavesTheOldFileOrTheNew) {
  TempDir dir;
  const fs::path file = dir / "index.vlk";
  const std::string before = GameFile("Старая", kTestId, {"a"});
  auto plan = std::make_shared<FaultPlan>();
  FaultyFileSystem files(plan);
  WriteFileBytes(file, before);
  ZUNTAGame clean = NewRecord();
  ASSERT_TRUE(clean.Store(files, file.string()));
  const std::string after = ReadFileBytes(file);
  ASSERT_NE(after, before);
  const std::vector<FileCall> calls = plan->Calls();

  for (const int error : {EIO, ENOSPC}) {
    for (const CallKind kind : kAllKinds) {
      for (int n = 1; n <= CountOf(calls, kind); ++n) {
        for (const bool sticky : {false, true}) {
          SCOPED_TRACE(::testing::Message()
                       << "error " << error << ", call " << n << " of kind "
                       << static_cast<int>(kind) << (sticky ? " and later" : " alone"));
          // A temporary file that an earlier failed removal left goes first.
          for (const std::string& name : NamesIn(dir.Path())) {
            if (name != "index.vlk") fs::remove(dir / name);
          }
          WriteFileBytes(file, before);
          ZUNTAGame game = NewRecord();
          plan->ClearCalls();
          plan->Arm(kind, n, error, sticky);
          const bool stored = game.Store(files, file.string());
          plan->Disarm();
          ASSERT_NE(plan->FirstFailed(), nullptr);
          const std::string now = ReadFileBytes(file);
          EXPECT_TRUE(now == before || now == after);
          EXPECT_EQ(stored, now == after);
          EXPECT_EQ(game.Saved(), stored);
          EXPECT_EQ(game.Path(), stored ? file.string() : "");
          bool removalFailed = false;
          for (const FileCall& call : plan->Calls()) {
            removalFailed =
                removalFailed || (call.name == "Remove" && sticky && kind == CallKind::kName);
          }
          EXPECT_EQ(NamesIn(dir.Path()).size(), removalFailed ? 2u : 1u);
        }
      }
    }
  }
}

// A store writes the new file beside the old one, puts it on the device, renames it over the old
// one and then puts the folder on the device; the file keeps the old one's access rights (its
// mode bits, where the system has them).
TEST(GameFileFaults, StoreReplacesInDurableOrderAndKeepsTheRights) {
  TempDir dir;
  const fs::path file = dir / "index.vlk";
  WriteFileBytes(file, GameFile("Старая", kTestId, {"a"}));
#if !defined(_WIN32)
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
#endif
  auto plan = std::make_shared<FaultPlan>();
  FaultyFileSystem files(plan);
  ZUNTAGame game = NewRecord();
  ASSERT_TRUE(game.Store(files, file.string()));

  std::vector<std::string> order;
  for (const FileCall& call : plan->Calls()) {
    if (call.name == "WriteAt" || call.name == "Flush" || call.name == "Replace" ||
        call.name == "SyncFolder") {
      order.push_back(call.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"WriteAt", "Flush", "Replace", "SyncFolder"}));
#if !defined(_WIN32)
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
#endif
  EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"index.vlk"}));
}

// Whichever call of a read fails, the read says false with a reason that names the step, as an
// unreadable file (or, for an open that finds nothing, no file), and the record keeps everything.
TEST(GameFileFaults, ReadFailsAsUnreadableAndTouchesNothing) {
  TempDir dir;
  const fs::path file = dir / "index.vlk";
  WriteFileBytes(file, GameFile("Игра", "NEWID", {"a", "b"}));
  auto plan = std::make_shared<FaultPlan>();
  FaultyFileSystem files(plan);
  ZUNTAGame probe;
  GameFileError error;
  ASSERT_TRUE(probe.Read(files, file.string(), error));
  const std::vector<FileCall> calls = plan->Calls();
  ASSERT_GT(CountOf(calls, CallKind::kRead), 0);

  const struct {
    int error;
    GameFileFault fault;
  } outcomes[] = {{EIO, GameFileFault::Unreadable},
                  {EACCES, GameFileFault::Unreadable},
                  {ENOENT, GameFileFault::NoFile}};
  for (const auto& outcome : outcomes) {
    for (const CallKind kind : kAllKinds) {
      for (int n = 1; n <= CountOf(calls, kind); ++n) {
        SCOPED_TRACE(::testing::Message() << "error " << outcome.error << ", call " << n
                                          << " of kind " << static_cast<int>(kind));
        ZUNTAGame game = NewRecord();
        game.SetTime5(9.0f);
        game.SetPath("old path");
        plan->Arm(kind, n, outcome.error, false);
        EXPECT_FALSE(game.Read(files, file.string(), error));
        plan->Disarm();
        ASSERT_NE(plan->FirstFailed(), nullptr);
        // Only an open can find nothing; a read or close that fails so is still unreadable.
        EXPECT_EQ(error.Fault, kind == CallKind::kOpen ? outcome.fault : GameFileFault::Unreadable);
        const char* step = kind == CallKind::kOpen    ? "cannot open"
                           : kind == CallKind::kClose ? "cannot close"
                                                      : "cannot read";
        if (error.Fault == GameFileFault::Unreadable) {
          EXPECT_NE(error.Reason.find(step), std::string::npos) << error.Reason;
        }
        EXPECT_EQ(game.ID(), kTestId);
        EXPECT_EQ(game.Time5(), 9.0f);
        EXPECT_EQ(game.Subtitle(), "Новая");
        EXPECT_EQ(game.Task(1), "раз\r\nдва");
        EXPECT_EQ(game.Path(), "old path");
        EXPECT_FALSE(game.Saved());
      }
    }
  }
}

// A failing call during the library scan costs the scan the one game it hit, noted as
// unreadable, and a data folder that cannot be listed gives no games; the others stay in order.
TEST(GameFileFaults, ScanPassesOverTheGameThatCouldNotBeRead) {
  TempDir dir;
  WriteGameFolder(dir, "001", "Первая");
  WriteGameFolder(dir, "002", "Вторая");
  WriteGameFolder(dir, "003", "Третья");
  const std::vector<std::string> all = {"Первая", "Вторая", "Третья"};
  auto plan = std::make_shared<FaultPlan>();
  FaultyFileSystem files(plan);
  const auto scan = [&](std::vector<LibraryNote>& skipped) {
    ZUNTAGame game;
    std::vector<GameEntry> list;
    const int count = ScanGameLibrary(files, dir.Folder(), game, list, {}, skipped);
    EXPECT_EQ(static_cast<size_t>(count) + 1, list.size());
    std::vector<std::string> subtitles;
    for (size_t i = 1; i < list.size(); ++i) subtitles.push_back(list[i].Subtitle);
    return subtitles;
  };
  std::vector<LibraryNote> none;
  ASSERT_EQ(scan(none), all);
  ASSERT_TRUE(none.empty());
  const std::vector<FileCall> calls = plan->Calls();

  for (const CallKind kind : kAllKinds) {
    for (int n = 1; n <= CountOf(calls, kind); ++n) {
      SCOPED_TRACE(::testing::Message() << "call " << n << " of kind " << static_cast<int>(kind));
      plan->ClearCalls();
      plan->Arm(kind, n, EIO, false);
      std::vector<LibraryNote> skipped;
      const std::vector<std::string> listed = scan(skipped);
      plan->Disarm();
      ASSERT_NE(plan->FirstFailed(), nullptr);
      if (plan->FirstFailed()->name == std::string("ListFolder")) {
        EXPECT_TRUE(listed.empty());
        EXPECT_TRUE(skipped.empty());
        continue;
      }
      ASSERT_EQ(skipped.size(), 1u);
      EXPECT_EQ(skipped[0].Skip, LibrarySkip::Unreadable);
      EXPECT_FALSE(skipped[0].Detail.empty());
      std::vector<std::string> others = all;
      others.erase(others.begin() + (skipped[0].Number - 1));
      EXPECT_EQ(listed, others);
    }
  }
}

}  // namespace
}  // namespace zunta
