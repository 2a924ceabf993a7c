// A damaged players file must never cost memory out of proportion to its size. This binary
// replaces the global allocation functions to follow the bytes alive at once, so the test sees
// the allocations themselves rather than a crash that only comes on a small machine.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>

#include <cstdlib>
#include <new>
#include <string>

#include "core/players/player_registry.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace {

// The allocator's own size of a block.
size_t UsableSize(void* block) {
#if defined(_WIN32)
  return _msize(block);
#else
  return malloc_usable_size(block);
#endif
}

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

}  // namespace

// The allocator's own size of each block keeps the count right without a header of ours.
void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const size_t now = liveBytes += UsableSize(block);
  size_t seen = peakBytes.load();
  while (now > seen && !peakBytes.compare_exchange_weak(seen, now)) {
  }
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  liveBytes -= UsableSize(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept {
  operator delete(block);
}

namespace zunta {
namespace {

using testing::ArrayHeader;
using testing::Magic;
using testing::TempDir;
using testing::WriteFileBytes;

// 32 arrays of values nested in each other at offset, each claiming half of what remains.
std::string NestedArraysAt(size_t offset, size_t fileSize) {
  std::string bytes = Magic();
  bytes.resize(offset, '\0');
  for (int level = 0; level < 32; ++level) {
    const size_t remaining = fileSize - bytes.size();
    bytes += ArrayHeader(0x200C, static_cast<int32_t>(remaining / 2 - 8));
  }
  bytes.resize(fileSize, '\0');
  return bytes;
}

// Arrays nested in each other, each claiming what the file could hold, at the list and at the
// current pseudonym: every member answers as for a damaged file, within a few times its size.
TEST(StoreAllocation, NestedClaimsCostNoMoreThanTheFile) {
  constexpr size_t kFileSize = 1 << 20;
  TempDir dir;
  const std::string path = (dir / "vusers.ctr").string();
  for (const size_t offset : {size_t{64}, size_t{30}}) {
    WriteFileBytes(path, NestedArraysAt(offset, kFileSize));
    LRNUsers users;
    users.SetPath(path);
    peakBytes = liveBytes.load();
    const size_t before = liveBytes.load();
    const StoreResult<bool> init = users.Init();
    ASSERT_FALSE(init.Ok());
    EXPECT_EQ(users.Count(), 0);
    EXPECT_EQ(users.Current(), "");
    EXPECT_FALSE(users.UsersGet().Ok());
    EXPECT_LT(peakBytes.load() - before, 4 * kFileSize) << "at offset " << offset;
  }
}

}  // namespace
}  // namespace zunta
