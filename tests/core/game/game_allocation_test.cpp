// The reader must never reserve what a damaged file only claims to hold. This binary replaces
// the global allocation functions to record the largest single request, so the test sees the
// allocation itself rather than its consequences.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/game/zunta_game.h"
#include "game_fixture.h"
#include "temp_dir.h"

namespace {
std::atomic<size_t> largestRequest{0};
}  // namespace

void* operator new(size_t size) {
  size_t seen = largestRequest.load();
  while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, size_t) noexcept {
  std::free(block);
}

namespace zunta {
namespace {

using testing::GameBytes;
using testing::TempDir;
using testing::TenTexts;
using testing::WriteFileBytes;

// Counts and lengths near 2^31 in files of a few hundred bytes: no request may exceed a small
// multiple of the file's size.
TEST(GameFileAllocation, DamagedCountsReserveNothingBig) {
  const std::string header = GameBytes().Header().Bytes();
  const std::string texts = GameBytes().TextArray(TenTexts("S")).Bytes();
  const std::string pad(36, 'z');
  const std::string cases[] = {
      header + GameBytes().Descriptor(0x2008, 0x7FFFFFFF).Bytes() + pad,
      header + GameBytes().Descriptor(0x200C, 0x40000000).Bytes() + pad,
      header + texts + GameBytes().Descriptor(0x2008, 0x7FFFFFFF).Bytes() + pad,
      header + texts + GameBytes().Descriptor(0x2008, 1, 0x7FFFFFFE).Element("x").Bytes(),
      header + texts + GameBytes().Descriptor(0x2008, 2, 0x7FFFFFFE).Element("x").Bytes(),
      header + GameBytes().Descriptor(0x2008, 1).U16(0xFFFF).Bytes() + pad,
  };
  TempDir dir;
  const std::string path = (dir / "index.vlk").string();
  for (const std::string& bytes : cases) {
    WriteFileBytes(path, bytes);
    ZUNTAGame game;
    largestRequest = 0;
    EXPECT_FALSE(game.Read(path));
    EXPECT_LT(largestRequest.load(), 32 * bytes.size() + 1024) << bytes.size();
  }
  // The probe works: a sound file of the same kind is read with requests of its size.
  WriteFileBytes(path,
                 header + texts + GameBytes().TextArray({"", std::string(5000, 'a')}).Bytes());
  ZUNTAGame game;
  largestRequest = 0;
  ASSERT_TRUE(game.Read(path));
  EXPECT_EQ(game.Task(1).size(), 5000u);
  EXPECT_GE(largestRequest.load(), 5000u);
}

// A large file that is no game file (a film saved as index.vlk) is turned away by its first 28
// bytes: the header check must not read, or reserve room for, the rest.
TEST(GameFileAllocation, NonGameFileIsJudgedByItsHeaderAlone) {
  const size_t size = 8u << 20;
  std::string version2 = GameBytes().Header(1.0f, testing::kTestId, 2).Bytes();
  version2.resize(size, 'z');
  const std::string cases[] = {std::string(size, 'x'), version2};
  TempDir dir;
  const std::string path = (dir / "index.vlk").string();
  for (const std::string& bytes : cases) {
    WriteFileBytes(path, bytes);
    ZUNTAGame game;
    GameFileError error;
    largestRequest = 0;
    EXPECT_FALSE(game.Read(path, error));
    EXPECT_EQ(error.Fault, GameFileFault::NotGameFile) << error.Reason;
    EXPECT_LT(largestRequest.load(), size_t{64} << 10);
  }
}

}  // namespace
}  // namespace zunta
