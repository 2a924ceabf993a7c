#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/pini_file.h"
#include "fault_file_system.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::CallKind;
using testing::FaultPlan;
using testing::FaultyFileSystem;
using testing::FileCall;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
namespace fs = std::filesystem;

// Whichever file call fails while a value is written, the settings file afterwards is the old one
// or the new one, the write reports which, and no temporary file stays unless removing it fails
// too; a read that fails gives
// the default, as for a file that cannot be read.
TEST(SettingsFaults, EveryFailingCallLeavesTheOldFileOrTheNew) {
  TempDir dir;
  const fs::path file = dir / "ZUNTA.ini";
  const std::string before = "[Main]\r\nLeft=5\r\n[Sounds]\r\nSoundStart=1\r\n";
  const std::string after = "[Main]\r\nLeft=6\r\n[Sounds]\r\nSoundStart=1\r\n";
  auto plan = std::make_shared<FaultPlan>();
  FaultyFileSystem files(plan);
  WriteFileBytes(file, before);
  ASSERT_TRUE(PIniFile(file.string(), files).WriteLong("Main", "Left", 6));
  ASSERT_EQ(ReadFileBytes(file), after);
  const std::vector<FileCall> calls = plan->Calls();

  for (const CallKind kind : {CallKind::kOpen, CallKind::kRead, CallKind::kWrite, CallKind::kFlush,
                              CallKind::kClose, CallKind::kName}) {
    int count = 0;
    for (const FileCall& call : calls) count += call.kind == kind ? 1 : 0;
    for (int n = 1; n <= count; ++n) {
      for (const bool sticky : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "call " << n << " of kind " << static_cast<int>(kind)
                                          << (sticky ? " and later" : " alone"));
        WriteFileBytes(file, before);
        plan->ClearCalls();
        plan->Arm(kind, n, EIO, sticky);
        const bool written = PIniFile(file.string(), files).WriteLong("Main", "Left", 6);
        plan->Disarm();
        ASSERT_NE(plan->FirstFailed(), nullptr);
        const std::string now = ReadFileBytes(file);
        EXPECT_TRUE(now == before || now == after) << now;
        EXPECT_EQ(written, now == after);
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++entries;
        // Only a removal that fails too can leave the temporary file.
        bool removalFailed = false;
        for (const FileCall& call : plan->Calls()) {
          removalFailed =
              removalFailed || (call.name == "Remove" && sticky && kind == CallKind::kName);
        }
        EXPECT_EQ(entries, removalFailed ? 2 : 1);
      }
    }
  }

  WriteFileBytes(file, before);
  for (const CallKind kind : {CallKind::kOpen, CallKind::kRead}) {
    plan->Arm(kind, 1, EIO, true);
    EXPECT_EQ(PIniFile(file.string(), files).ReadLong("Main", "Left", 77), 77);
    plan->Disarm();
  }
  EXPECT_EQ(ReadFileBytes(file), before);
}

}  // namespace
}  // namespace zunta
