// The reader must never reserve what a damaged file only claims to hold, nor keep more than a
// small multiple of a file's size whatever its arrays describe. This binary replaces the global
// allocation functions to record the largest single request and the peak of the bytes held, so
// the tests see the allocations themselves rather than their consequences.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "core/game/zunta_game.h"
#include "game_fixture.h"
#include "temp_dir.h"

namespace {
std::atomic<size_t> largestRequest{0};
std::atomic<size_t> heldBytes{0};
std::atomic<size_t> peakHeld{0};

// Each block starts with its size, so that the unsized delete can subtract it.
constexpr size_t kBlockHeader = alignof(std::max_align_t);

void RaiseTo(std::atomic<size_t>& mark, size_t value) {
  size_t seen = mark.load();
  while (value > seen && !mark.compare_exchange_weak(seen, value)) {
  }
}
}  // namespace

void* operator new(size_t size) {
  RaiseTo(largestRequest, size);
  auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(block) = size;
  RaiseTo(peakHeld, heldBytes.fetch_add(size) + size);
  return block + kBlockHeader;
}
void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
  heldBytes.fetch_sub(*reinterpret_cast<size_t*>(block));
  std::free(block);
}
void operator delete(void* pointer, size_t) noexcept {
  operator delete(pointer);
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

// The bytes held at the peak of Call beyond those held before it.
template <typename Call>
size_t PeakHeldDuring(const Call& call) {
  const size_t before = heldBytes.load();
  peakHeld = before;
  call();
  return peakHeld.load() - before;
}

// A file may describe one element per two bytes, and a lower bound adds indices that the file
// does not hold. Reading such a file and looking at what the library scan looks at holds at most
// four times the file's size, plus a little for the record itself; a lower bound above the
// element count is refused.
TEST(GameFileAllocation, ReadHoldsASmallMultipleOfTheFileWhateverItsArraysDescribe) {
  constexpr int32_t kElements = 256 * 1024;
  const std::string header = GameBytes().Header().Bytes();
  const std::string texts = GameBytes().TextArray(TenTexts("S")).Bytes();
  const std::string oneTask = GameBytes().TextArray({"", "t"}).Bytes();
  const auto empties = [](uint16_t tag, int32_t lower) {
    GameBytes bytes;
    bytes.Descriptor(tag, kElements, lower);
    for (int32_t k = 0; k < kElements; ++k) bytes.U16(0);
    return bytes.Bytes();
  };
  const struct {
    const char* name;
    std::string bytes;
    bool reads;
    int32_t count;
    const char* subtitle;
    size_t texts;
  } cases[] = {
      {"empty tasks", header + texts + empties(0x2008, 0), true, kElements - 1, "S", 10},
      {"empty tasks above a lower bound as high as their count",
       header + texts + empties(0x2008, kElements), true, 2 * kElements - 1, "S", 10},
      {"empty variants above that lower bound", header + texts + empties(0x200C, kElements), true,
       2 * kElements - 1, "S", 10},
      {"empty texts above that lower bound", header + empties(0x2008, kElements) + oneTask, true, 1,
       "", 2 * kElements},
      {"lower bound one above the count", header + texts + empties(0x2008, kElements + 1), false, 0,
       "", 10},
      {"lower bound near the file's size", header + texts + empties(0x2008, 2 * kElements + 100),
       false, 0, "", 10},
  };
  TempDir dir;
  const std::string path = (dir / "index.vlk").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(path, c.bytes);
    ZUNTAGame game;
    bool read = false;
    int32_t count = -1;
    std::string subtitle = "unset";
    const size_t peak = PeakHeldDuring([&] {
      game.Clear();
      read = game.Read(path);
      count = game.Count();
      subtitle = game.Subtitle();
    });
    EXPECT_EQ(read, c.reads);
    EXPECT_LE(peak, 4 * c.bytes.size() + (64u << 10))
        << peak << " bytes held for a file of " << c.bytes.size();
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(subtitle, c.subtitle);
    EXPECT_EQ(game.Texts().size(), c.texts);
  }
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
