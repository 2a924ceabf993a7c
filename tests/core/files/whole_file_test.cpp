#include "core/files/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/path_text.h"
#include "core/files/temporary_name.h"
#include "core/store/store_io.h"
#include "fault_file_system.h"
#include "system_support.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::CallKind;
using testing::FaultPlan;
using testing::FaultyFileSystem;
using testing::FileCall;
using testing::FileRole;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
namespace fs = std::filesystem;

int EntriesIn(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

// A file whose name takes up to the 255 bytes a folder entry may have can still be replaced and
// made as a store: the temporary name beside it stays within the limit, cut at a character of the
// name (Cyrillic here, two bytes each) and not inside one, and stays hidden and recognisable.
// Windows counts 255 UTF-16 units instead, so a Cyrillic name there may take twice as many bytes;
// its temporary name still keeps to 255 bytes, as a share on a Linux server needs, and so to 255
// units too.
TEST(ReplaceWholeFile, WorksForNamesUpToTheLongestAFolderTakes) {
  TempDir dir;
  for (const size_t length : {1, 200, 217, 218, 254, 255, 256, 300, 509, 510}) {
    SCOPED_TRACE(length);
    std::string name(length % 2, 'a');
    while (name.size() < length) name += "ж";
    const fs::path target = dir / name;
    const std::string temporary = TemporaryNameBeside(TextOf(target));
    const fs::path temporaryPath = PathOf(temporary);
    const std::string temporaryName = TextOf(temporaryPath.filename());
    EXPECT_LE(temporaryName.size(), 255u);
    EXPECT_LE(temporaryPath.filename().u16string().size(), 255u);
    EXPECT_TRUE(temporaryName.starts_with("."));
    EXPECT_TRUE(temporaryName.ends_with(".tmp"));
    EXPECT_EQ(temporaryPath.parent_path(), dir.Path());
    const std::string kept = temporaryName.substr(1, temporaryName.size() - 1 - 37);
    EXPECT_TRUE(name.starts_with(kept));
    if (kept.size() < name.size()) {
      EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80);
    }
    // Longer names live only on Windows' own file systems, not on those of Linux, where Wine
    // keeps its files too.
    if (length > 255) continue;
    EXPECT_EQ(ReplaceWholeFile(TextOf(target), "game"), 0);
    EXPECT_EQ(ReadFileBytes(target), "game");
    EXPECT_EQ(TextOf(fs::directory_iterator(dir.Path())->path()), TextOf(target));
    fs::remove(target);
    EXPECT_FALSE(store_io::CreateStoreFile(PlatformFileSystem(), TextOf(target), "store"));
    EXPECT_EQ(ReadFileBytes(target), "store");
    fs::remove(target);
    EXPECT_EQ(EntriesIn(dir.Path()), 0);
  }
}

// What a read gives for each kind of path: the bytes, or why not, without blocking on a pipe.
TEST(ReadWholeFile, AnswersEveryKindOfPath) {
  TempDir dir;
  WriteFileBytes(dir / "small", "abc");
  WriteFileBytes(dir / "empty", "");
  WriteFileBytes(dir / "at-limit", std::string(8, 'x'));
  WriteFileBytes(dir / "past-limit", std::string(9, 'x'));
  fs::create_directory(dir / "folder");
  // Windows has no pipes in its folders.
  const bool pipes = testing::MakeNamedPipe(dir / "pipe");
  struct Case {
    const char* name;
    WholeFileStatus status;
    std::string bytes;
    int error;
  };
  const std::vector<Case> cases = {
      {"small", WholeFileStatus::Ok, "abc", 0},
      {"empty", WholeFileStatus::Ok, "", 0},
      {"at-limit", WholeFileStatus::Ok, std::string(8, 'x'), 0},
      {"past-limit", WholeFileStatus::Unreadable, "", EFBIG},
      {"missing", WholeFileStatus::Missing, "", 0},
      {"missing/below", WholeFileStatus::Missing, "", 0},
      {"small/below", WholeFileStatus::Missing, "", 0},
      {"folder", WholeFileStatus::Unreadable, "", EISDIR},
      {"pipe", WholeFileStatus::Unreadable, "", EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!pipes && std::string(c.name) == "pipe") continue;
    const WholeFile read = ReadWholeFile((dir / c.name).string(), 8);
    EXPECT_EQ(read.Status, c.status);
    EXPECT_EQ(read.Bytes, c.bytes);
    EXPECT_EQ(read.Error, c.error);
  }
}

// A replace keeps the old file's rights, writes through a link to the linked file, creates a
// missing file, and refuses what is no regular file without leaving anything behind.
TEST(ReplaceWholeFile, KeepsRightsAndLinksAndRefusesOddPaths) {
#if defined(_WIN32)
  GTEST_SKIP() << "POSIX mode bits, symbolic links and pipes; Windows has none of them as such";
#endif
  TempDir dir;
  const fs::path file = dir / "settings";
  WriteFileBytes(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(ReplaceWholeFile(file.string(), "new"), 0);
  EXPECT_EQ(ReadFileBytes(file), "new");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const fs::path link = dir / "link";
  fs::create_symlink(file, link);
  ASSERT_EQ(ReplaceWholeFile(link.string(), "through the link"), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(file), "through the link");

  ASSERT_EQ(ReplaceWholeFile((dir / "fresh").string(), "made"), 0);
  EXPECT_EQ(ReadFileBytes(dir / "fresh"), "made");

  fs::create_directory(dir / "folder");
  ASSERT_TRUE(testing::MakeNamedPipe(dir / "pipe"));
  EXPECT_EQ(ReplaceWholeFile((dir / "folder").string(), "x"), EISDIR);
  EXPECT_EQ(ReplaceWholeFile((dir / "pipe").string(), "x"), EINVAL);
  EXPECT_NE(ReplaceWholeFile((dir / "missing" / "below").string(), "x"), 0);
  EXPECT_EQ(ReplaceWholeFile("", "x"), ENOENT);
  EXPECT_EQ(EntriesIn(dir.Path()), 5);
}

// The order that makes a replace last a power cut: the new bytes are on the device before the
// rename makes them the file, and the folder after it.
TEST(ReplaceWholeFile, PutsTheNewFileOnTheDeviceBeforeTheRenameAndTheFolderAfter) {
  TempDir dir;
  const fs::path file = dir / "settings";
  WriteFileBytes(file, "old");
  auto plan = std::make_shared<FaultPlan>();
  FaultyFileSystem files(plan);
  ASSERT_EQ(ReplaceWholeFile(files, file.string(), "new"), 0);
  std::vector<std::string> steps;
  for (const FileCall& call : plan->Calls()) {
    if (call.kind == CallKind::kRead) continue;
    steps.push_back(call.name + (call.role == FileRole::kTemporary ? " temporary" : ""));
  }
  const std::vector<std::string> expected = {"ResolveLinks",
                                             "Inspect",
                                             "Open",
                                             "Close",
                                             "CreateNew temporary",
                                             "WriteAt temporary",
                                             "CopyRights temporary",
                                             "Flush temporary",
                                             "Close temporary",
                                             "Replace",
                                             "SyncFolder"};
  EXPECT_EQ(steps, expected);
}

// Whichever call of a replace fails, and however, the file afterwards is the old one or the new
// one, never a mix; the answer says which (0 only with the new one in place), and no temporary
// file stays behind.
TEST(ReplaceWholeFile, EveryFailingCallLeavesTheOldFileOrTheNew) {
  TempDir dir;
  const fs::path file = dir / "settings";
  const std::string before(3000, 'o');
  const std::string after(5000, 'n');
  auto plan = std::make_shared<FaultPlan>();
  WriteFileBytes(file, before);
  {
    FaultyFileSystem files(plan);
    ASSERT_EQ(ReplaceWholeFile(files, file.string(), after), 0);
  }
  const std::vector<FileCall> calls = plan->Calls();
  int runs = 0;
  for (const CallKind kind : {CallKind::kOpen, CallKind::kRead, CallKind::kWrite, CallKind::kFlush,
                              CallKind::kClose, CallKind::kName}) {
    int count = 0;
    for (const FileCall& call : calls) count += call.kind == kind ? 1 : 0;
    for (int n = 1; n <= count; ++n) {
      for (const int error : {EIO, ENOSPC, EDQUOT, EROFS, ESTALE, EINTR}) {
        SCOPED_TRACE(::testing::Message() << "call " << n << " of kind " << static_cast<int>(kind)
                                          << ", errno " << error);
        WriteFileBytes(file, before);
        plan->ClearCalls();
        plan->Arm(kind, n, error, false);
        FaultyFileSystem files(plan);
        const int answer = ReplaceWholeFile(files, file.string(), after);
        plan->Disarm();
        ++runs;
        ASSERT_NE(plan->FirstFailed(), nullptr);
        const std::string now = ReadFileBytes(file);
        const bool failedAfterRename = plan->FirstFailed()->name == "SyncFolder";
        if (failedAfterRename) {
          EXPECT_EQ(answer, 0);
          EXPECT_EQ(now, after);
        } else {
          EXPECT_EQ(answer, error);
          EXPECT_EQ(now, before);
        }
        EXPECT_EQ(EntriesIn(dir.Path()), 1);
      }
    }
  }
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace zunta
