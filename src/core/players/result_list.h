#pragma once

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/store_file.h"
#include "core/players/tagged_value_reader.h"
#include "core/text/currency.h"
#include "core/text/little_endian.h"

namespace zunta::result_list {

// One record of the results list where it stands in the file's bytes.
struct RecordView {
  size_t begin = 0;       // offset of the record's tag
  size_t end = 0;         // offset just past the record
  std::string_view nick;  // code-page bytes
  std::string_view game;  // code-page bytes
  Currency best;
  int32_t result = 0;
  int32_t wins = 0;
  // The average as stored: a currency's raw count, or a double's bits.
  int64_t averageBits = 0;
  bool averageIsDouble = false;

  // The average as the store reports it.
  Currency Average() const {
    return averageIsDouble ? Currency::FromDouble(AverageValue()) : Currency::FromRaw(averageBits);
  }
  // The average for the running average's arithmetic.
  double AverageValue() const {
    return averageIsDouble ? std::bit_cast<double>(averageBits)
                           : Currency::FromRaw(averageBits).ToDouble();
  }
};

// Where the list lies in the file.
struct ListShape {
  size_t countOffset = 0;  // of the list's 32-bit element count
  int32_t count = 0;       // elements, the empty element 0 included
  size_t end = 0;          // offset just past the last element
};

// Reads the list's head and its element 0, leaving `reader` at record 1. nullopt when the file
// lacks the magic or the list is not an array of values with an element 0.
std::optional<ListShape> ReadListHead(std::string_view file, TaggedValueReader& reader);

// Reads the record at `offset` of the file's bytes and moves `offset` past it: an array of six
// values (one dimension, lower bound 0) holding a text, a text, a currency, a currency or a
// double, a 32-bit integer, and a 16- or 32-bit integer. False when it is not one. Written out
// byte by byte rather than with TaggedValueReader, as a list holds up to a few hundred thousand
// records and every member reads them all.
inline bool ReadRecord(std::string_view file, size_t& offset, RecordView& record) {
  using little_endian::Load;
  const char* const start = file.data() + offset;
  const size_t left = file.size() - offset;
  // Tag 0x200C, one dimension, six elements, lower bound 0, then the first text's tag: compared
  // as two words, the second of which also holds the pseudonym's length.
  constexpr uint64_t kHead = 0x00000006'0001'200Cu;
  constexpr uint64_t kHeadRest = 0x0008'00000000u;  // lower bound 0, tag 8
  if (left < 16) return false;
  const uint64_t rest = Load<uint64_t>(start + 8);
  if (Load<uint64_t>(start) != kHead || (rest & 0xFFFF'FFFF'FFFFu) != kHeadRest) return false;
  const size_t nickSize = rest >> 48;
  const size_t game = 16 + nickSize;
  if (left < game + 4) return false;
  const uint32_t gameHead = Load<uint32_t>(start + game);  // tag 8 and the length
  if ((gameHead & 0xFFFF) != 8) return false;
  const size_t gameSize = gameHead >> 16;
  // Best (10 bytes), average (10), grade (6), wins (4 or 6).
  const size_t numbers = game + 4 + gameSize;
  if (left < numbers + 30) return false;
  const char* const p = start + numbers;
  const uint16_t averageTag = Load<uint16_t>(p + 10);
  const uint16_t winsTag = Load<uint16_t>(p + 26);
  if (Load<uint16_t>(p) != 6 || (averageTag != 6 && averageTag != 5) ||
      Load<uint16_t>(p + 20) != 3 || (winsTag != 2 && winsTag != 3)) {
    return false;
  }
  size_t size = numbers + 30;
  if (winsTag == 3) {
    if (left < numbers + 32) return false;
    record.wins = Load<int32_t>(p + 28);
    size += 2;
  } else {
    record.wins = Load<int16_t>(p + 28);
  }
  record.begin = offset;
  record.end = offset + size;
  record.nick = std::string_view(start + 16, nickSize);
  record.game = std::string_view(start + game + 4, gameSize);
  record.best = Currency::FromRaw(Load<int64_t>(p + 2));
  record.averageBits = Load<int64_t>(p + 12);
  record.averageIsDouble = averageTag == 5;
  record.result = Load<int32_t>(p + 22);
  offset = record.end;
  return true;
}

// Walks the results list of a whole file's bytes and calls `visit(const RecordView&)` for the
// records from index 1 on, in list order. nullopt when the file is damaged: no magic, the list is
// cut short or is not an array of values, or a record is not an array of six values with the
// record's tags.
template <typename Visit>
std::optional<ListShape> Scan(std::string_view file, Visit&& visit) {
  TaggedValueReader reader(file);
  std::optional<ListShape> shape = ReadListHead(file, reader);
  if (!shape) return std::nullopt;
  size_t offset = reader.Offset();
  RecordView record;
  for (int32_t i = 1; i < shape->count; ++i) {
    if (!ReadRecord(file, offset, record)) return std::nullopt;
    visit(record);
  }
  shape->end = offset;
  return shape;
}

// What ScanFile found.
struct FileScan {
  int error = 0;                   // the error number of a read that failed (EFBIG: too large)
  std::optional<ListShape> shape;  // nullopt without an error: the file is damaged
};

// ScanFile reads the file this many bytes at a time: room for the longest record (two texts of
// 65535 bytes) and a little more, so that what it reads stays in the processor's second-level
// cache until it is walked.
inline constexpr size_t kLongestRecord = 16 + 65535 + 4 + 65535 + 32;
inline constexpr size_t kScanWindow = kLongestRecord + (size_t{128} << 10);

// Scan on an open file of at most `limit` bytes, read in windows rather than whole: each window
// is walked while it is still in the cache, and no memory of the file's size is taken. The
// records' texts point into the window and hold only during `visit`; their offsets are the
// file's. A list whose element 0 reaches past the first window (no store writes one) is read
// whole.
template <typename Visit>
FileScan ScanFile(StoreFile& file, uint64_t limit, Visit&& visit) {
  uint64_t size = 0;
  if (const int error = file.Size(size); error != 0) return {error, std::nullopt};
  if (size > limit) return {EFBIG, std::nullopt};
  const auto capacity = static_cast<size_t>(std::min<uint64_t>(size, kScanWindow));
  const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  uint64_t base = 0;  // the file's offset of buffer[0]
  size_t held = 0;    // bytes in the buffer
  uint64_t next = 0;  // the file's offset to read next
  // Keeps the bytes from `offset` on, at the buffer's start, and reads more behind them.
  const auto refill = [&](size_t& offset) {
    std::memmove(buffer.get(), buffer.get() + offset, held - offset);
    base += offset;
    held -= offset;
    offset = 0;
    const auto want = static_cast<size_t>(std::min<uint64_t>(capacity - held, size - next));
    size_t done = 0;
    if (const int error = file.ReadAt(next, buffer.get() + held, want, done); error != 0) {
      return error;
    }
    held += done;
    next += done;
    // As ReadWholeFile: a locked file that ends early was cut by something else.
    return done == want ? 0 : EIO;
  };
  size_t offset = 0;
  if (const int error = refill(offset); error != 0) return {error, std::nullopt};
  TaggedValueReader reader(std::string_view(buffer.get(), held));
  std::optional<ListShape> shape = ReadListHead(std::string_view(buffer.get(), held), reader);
  if (!shape && next < size) {
    FileScan whole;
    std::string bytes(static_cast<size_t>(size), '\0');
    size_t done = 0;
    whole.error = file.ReadAt(0, bytes.data(), bytes.size(), done);
    if (whole.error == 0 && done != bytes.size()) whole.error = EIO;
    if (whole.error == 0) whole.shape = Scan(bytes, visit);
    return whole;
  }
  if (!shape) return {};
  offset = reader.Offset();
  RecordView record;
  for (int32_t i = 1; i < shape->count; ++i) {
    if (!ReadRecord(std::string_view(buffer.get(), held), offset, record)) {
      // Cut off by the window's end, or damaged: with the rest of the file, or a longest
      // record's room, in the window, a record that does not read is damaged.
      if (next == size) return {};
      if (const int error = refill(offset); error != 0) return {error, std::nullopt};
      if (!ReadRecord(std::string_view(buffer.get(), held), offset, record)) return {};
    }
    record.begin += static_cast<size_t>(base);
    record.end += static_cast<size_t>(base);
    visit(record);
  }
  shape->end = static_cast<size_t>(base) + offset;
  return {0, shape};
}

// The bytes of a record created by a first win: best and average the time, currency both, one
// win as a 16-bit integer. nullopt when a text is too long for the encoding.
std::optional<std::string> EncodeNewRecord(std::string_view nick, std::string_view game,
                                           Currency best, int32_t result);

// The bytes of an updated record: the average as a double, the wins as a 32-bit integer.
// nullopt when a text is too long for the encoding.
std::optional<std::string> EncodeUpdatedRecord(std::string_view nick, std::string_view game,
                                               Currency best, double average, int32_t result,
                                               int32_t wins);

// The 4 little-endian bytes of an element count.
std::string EncodeCount(int32_t count);

// The list of a new results file: one empty element.
std::string NewList();

}  // namespace zunta::result_list
