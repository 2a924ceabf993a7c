#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/store_file.h"
#include "core/store/read_buffer.h"
#include "core/store/store_io.h"
#include "core/store/tagged_value_reader.h"
#include "core/text/currency.h"
#include "core/text/little_endian.h"

namespace zunta::result_list {

// One record of the results list where it stands in the file's bytes. Its numbers are decoded
// only when asked for: a reader looks at the texts of every record and at the numbers of few.
struct RecordView {
  size_t begin = 0;       // offset of the record's tag
  size_t end = 0;         // offset just past the record
  std::string_view nick;  // code-page bytes
  std::string_view game;  // code-page bytes
  // The four numbers, tags included: best (10 bytes), average (10), grade (6), wins (4 or 6).
  const char* numbers = nullptr;

  Currency Best() const { return Currency::FromRaw(little_endian::Load<int64_t>(numbers + 2)); }
  int32_t Result() const { return little_endian::Load<int32_t>(numbers + 22); }
  int32_t Wins() const {
    return little_endian::Load<uint16_t>(numbers + 26) == 3
               ? little_endian::Load<int32_t>(numbers + 28)
               : little_endian::Load<int16_t>(numbers + 28);
  }
  // The average as the store reports it.
  Currency Average() const {
    return AverageIsDouble() ? Currency::FromDouble(AverageValue())
                             : Currency::FromRaw(little_endian::Load<int64_t>(numbers + 12));
  }
  // The average for the running average's arithmetic.
  double AverageValue() const {
    return AverageIsDouble()
               ? little_endian::Load<double>(numbers + 12)
               : Currency::FromRaw(little_endian::Load<int64_t>(numbers + 12)).ToDouble();
  }

 private:
  bool AverageIsDouble() const { return little_endian::Load<uint16_t>(numbers + 10) == 5; }
};

// What a record's bytes say beyond its pseudonym's length: the game identifier's length and the
// tags of the average (6 currency, 5 double) and of the wins (2 for 16 bits, 3 for 32).
struct RecordShape {
  size_t game = 0;
  uint16_t averageTag = 0;
  uint16_t winsTag = 0;  // 0: not a record
};

// The shape of the record that begins at `start`, with `left` bytes from there on; wins' tag 0
// when those bytes do not begin with one (see ReadRecord). Out of line, as ReadRecord calls it
// only where the shape changes from one record to the next.
RecordShape MeasureRecord(const char* start, size_t left);

// The shape in which the records of one list mostly agree, as the record read last had it:
// ReadRecord tries it on the next record first, so that where its numbers lie and where it ends
// follow from its pseudonym's length alone, and the walk from record to record need not wait for
// the game identifier's length and the wins' tag to arrive from memory. A guess that fails costs
// one MeasureRecord.
class RecordGuess {
 public:
  // A game identifier of 38 bytes (a GUID in braces) and the numbers of later wins.
  RecordGuess() { Take({38, 5, 3}); }

  void Take(RecordShape shape) {
    shape_ = shape;
    numbersAt_ = 20 + shape.game;
    size_ = numbersAt_ + (shape.winsTag == 3 ? 32 : 30);
    gameHead_ = 8u | static_cast<uint32_t>(shape.game << 16);
  }
  size_t Game() const { return shape_.game; }
  uint16_t AverageTag() const { return shape_.averageTag; }
  uint16_t WinsTag() const { return shape_.winsTag; }
  // Where the numbers begin and where the record ends, less the pseudonym's length.
  size_t NumbersAt() const { return numbersAt_; }
  size_t Size() const { return size_; }
  // The game identifier's tag and length, read as one word.
  uint32_t GameHead() const { return gameHead_; }

 private:
  RecordShape shape_;
  size_t numbersAt_ = 0;
  size_t size_ = 0;
  uint32_t gameHead_ = 0;
};

// Reads the record that begins at `start`, with `left` bytes from there on: an array of six
// values (one dimension, lower bound 0) holding a text, a text, a currency, a currency or a
// double, a 32-bit integer, and a 16- or 32-bit integer. Its size, or 0 when it is not one; the
// view gets its texts and numbers, its offsets are left to the caller. Written out byte by byte
// rather than with TaggedValueReader, as a list holds up to a few hundred thousand records and
// every member reads them all: each field is compared where it lies, in words of its own size.
// On the guess it looks at every byte that MeasureRecord looks at, and asks of each what
// MeasureRecord asks or more: a record read on the guess is exactly the record MeasureRecord
// finds. The eight bytes before the end of either text are the record's own
// (CodePageMatcher::MatchesInRecord).
inline size_t ReadRecord(const char* start, size_t left, RecordView& record, RecordGuess& guess) {
  using little_endian::Load;
  if (left < 16) return 0;
  const size_t nickSize = Load<uint16_t>(start + 14);
  const char* const numbers = start + nickSize + guess.NumbersAt();
  // Tag 0x200C and one dimension, six elements, lower bound 0, the pseudonym's tag; then the
  // game identifier's tag and length, and the tags of the four numbers.
  const bool fits =
      left >= nickSize + guess.Size() && Load<uint32_t>(start) == 0x0001'200Cu &&
      Load<uint32_t>(start + 4) == 6 && Load<uint32_t>(start + 8) == 0 &&
      Load<uint16_t>(start + 12) == 8 &&
      Load<uint32_t>(start + 16 + nickSize) == guess.GameHead() && Load<uint16_t>(numbers) == 6 &&
      Load<uint16_t>(numbers + 10) == guess.AverageTag() && Load<uint16_t>(numbers + 20) == 3 &&
      Load<uint16_t>(numbers + 26) == guess.WinsTag();
  if (!fits) [[unlikely]] {
    const RecordShape shape = MeasureRecord(start, left);
    if (shape.winsTag == 0) return 0;
    guess.Take(shape);
  }
  record.nick = std::string_view(start + 16, nickSize);
  record.game = std::string_view(start + 20 + nickSize, guess.Game());
  record.numbers = start + nickSize + guess.NumbersAt();
  return nickSize + guess.Size();
}

// Where the list lies in the file.
struct ListShape {
  size_t countOffset = 0;  // of the list's 32-bit element count
  int32_t count = 0;       // elements, the empty element 0 included
  size_t end = 0;          // offset just past the last element
};

// Reads the list's head and its element 0 from the first bytes of a file of `fileSize` bytes (all
// of them, or as many as hold the head), leaving `reader` at record 1. nullopt when the file
// lacks the magic, the list is not an array of values with an element 0, or it counts more
// elements than the file has room for.
std::optional<ListShape> ReadListHead(std::string_view bytes, uint64_t fileSize,
                                      TaggedValueReader& reader);

// Walks the records from `at` on while they read whole before `end`, at most `most` of them,
// calling `visit` for each with its offsets counted from `offset`, the file's offset of `at`;
// `at` moves past them. Returns how many it walked. Apart from the window's bookkeeping and with
// its own copies of what changes from step to step, so that these stay in registers. Scan and
// ScanFile both walk with it.
template <typename Visit>
size_t WalkRecords(const char*& at, const char* end, uint64_t offset, size_t most,
                   RecordGuess& guess, Visit& visit) {
  const char* const first = at;
  const char* next = at;
  RecordGuess lengths = guess;
  RecordView record;
  size_t walked = 0;
  for (; walked < most; ++walked) {
    const size_t length = ReadRecord(next, static_cast<size_t>(end - next), record, lengths);
    if (length == 0) break;
    record.begin = static_cast<size_t>(offset) + static_cast<size_t>(next - first);
    record.end = record.begin + length;
    next += length;
    visit(record);
  }
  at = next;
  guess = lengths;
  return walked;
}

// Walks the results list of a whole file's bytes and calls `visit(const RecordView&)` for the
// records from index 1 on, in list order. nullopt when the file is damaged: no magic, the list is
// cut short or is not an array of values, or a record is not an array of six values with the
// record's tags.
template <typename Visit>
std::optional<ListShape> Scan(std::string_view file, Visit&& visit) {
  TaggedValueReader reader(file);
  std::optional<ListShape> shape = ReadListHead(file, file.size(), reader);
  if (!shape) return std::nullopt;
  const char* at = file.data() + reader.Offset();
  RecordGuess guess;
  const auto records = static_cast<size_t>(shape->count - 1);
  if (WalkRecords(at, file.data() + file.size(), reader.Offset(), records, guess, visit) !=
      records) {
    return std::nullopt;
  }
  shape->end = static_cast<size_t>(at - file.data());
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
  const ReadBuffer window(capacity);
  char* const buffer = window.Data();
  uint64_t base = 0;  // the file's offset of buffer[0]
  size_t held = 0;    // bytes in the buffer
  uint64_t next = 0;  // the file's offset to read next
  // Keeps the bytes from `offset` on, at the buffer's start, and reads more behind them.
  const auto refill = [&](size_t& offset) {
    std::memmove(buffer, buffer + offset, held - offset);
    base += offset;
    held -= offset;
    offset = 0;
    const auto want = static_cast<size_t>(std::min<uint64_t>(capacity - held, size - next));
    size_t done = 0;
    if (const int error = file.ReadAt(next, buffer + held, want, done); error != 0) {
      return error;
    }
    held += done;
    next += done;
    // As ReadWholeFile: a locked file that ends early was cut by something else.
    return done == want ? 0 : EIO;
  };
  size_t offset = 0;
  if (const int error = refill(offset); error != 0) return {error, std::nullopt};
  TaggedValueReader reader(std::string_view(buffer, held));
  std::optional<ListShape> shape = ReadListHead(std::string_view(buffer, held), size, reader);
  if (!shape && next < size) {
    FileScan whole;
    store_io::FileBytes bytes;
    whole.error = store_io::ReadWholeFile(file, bytes, limit);
    if (whole.error == 0) whole.shape = Scan(bytes.View(), visit);
    return whole;
  }
  if (!shape) return {};
  const char* at = buffer + reader.Offset();
  const char* end = buffer + held;
  RecordGuess guess;
  auto left = static_cast<size_t>(shape->count - 1);  // records still to walk
  bool refilled = false;
  while (true) {
    const uint64_t atOffset = base + static_cast<size_t>(at - buffer);
    const size_t walked = WalkRecords(at, end, atOffset, left, guess, visit);
    left -= walked;
    if (left == 0) break;
    // Cut off by the window's end, or damaged: with the rest of the file, or a longest record's
    // room, in the window, a record that does not read is damaged.
    if (next == size || (refilled && walked == 0)) return {};
    offset = static_cast<size_t>(at - buffer);
    if (const int error = refill(offset); error != 0) return {error, std::nullopt};
    at = buffer + offset;
    end = buffer + held;
    refilled = true;
  }
  shape->end = static_cast<size_t>(base) + static_cast<size_t>(at - buffer);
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
