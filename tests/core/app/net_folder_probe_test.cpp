#include "core/app/net_folder_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/files/folder_path.h"
#include "core/files/platform_file_system.h"
#include "silent_share.h"
#include "system_support.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;
namespace fs = std::filesystem;

std::shared_ptr<FileSystem> Platform() {
  return NewPlatformFileSystem();
}

// A reachable folder answers with its first shown name, an empty one with ".", a missing one or a
// file with nothing; hidden and system entries do not count.
TEST(ProbeNetFolder, ReachableEmptyMissing) {
  TempDir dir;
  fs::create_directory(dir / "share");
  fs::create_directory(dir / "empty");
  fs::create_directory(dir / "hidden-only");
  WriteFileBytes(dir / "hidden-only" / ".lock", "");
  ASSERT_TRUE(testing::MakeSystemEntry(dir / "hidden-only" / "pipe"));
  WriteFileBytes(dir / "share" / "vgames.ctr", "");
  WriteFileBytes(dir / "plain-file", "");
  struct Case {
    const char* folder;
    const char* answer;
  };
  for (const Case c : {Case{"share", "vgames.ctr"}, Case{"empty", "."}, Case{"hidden-only", "."},
                       Case{"missing", ""}, Case{"plain-file", ""}}) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(ProbeNetFolder(Platform(), (dir / c.folder).string() + kFolderSeparator,
                             std::chrono::milliseconds(60000), {}),
              c.answer);
  }
}

// A share that never answers counts as unreachable once the time is up, and the windows go on
// being served meanwhile; the listing left behind finishes harmlessly later.
TEST(ProbeNetFolder, NoAnswerInTimeIsUnreachable) {
  auto share = std::make_shared<testing::SilentShare>();
  int served = 0;
  const std::string answer =
      ProbeNetFolder(share, "/net/class/", std::chrono::milliseconds(200), [&] { ++served; });
  EXPECT_EQ(answer, "");
  EXPECT_GT(served, 0);
  share->Release();
}

}  // namespace
}  // namespace zunta
