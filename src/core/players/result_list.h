#pragma once

#include <algorithm>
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

// The two lengths of a record that its pseudonym's length does not tell: the game identifier's
// and that of the four numbers (30 with 16-bit wins, 32 with 32-bit).
struct RecordLengths {
  size_t game = 0;
  size_t numbers = 0;  // 0: not a record
};

// The lengths of the record that begins at `start`, with `left` bytes from there on; numbers 0
// when those bytes do not begin with one (see ReadRecord). Out of line, as ReadRecord calls it
// only where the lengths change from one record to the next.
RecordLengths MeasureRecord(const char* start, size_t left);

// The lengths in which the records of one list mostly agree, as the record read last had them:
// ReadRecord tries them on the next record first, so that where its numbers lie and where it ends
// follow from its pseudonym's length alone, and the walk from record to record need not wait for
// the game identifier's length and the wins' tag to arrive from memory. A guess that fails costs
// one MeasureRecord.
class RecordGuess {
 public:
  // A game identifier of 38 bytes (a GUID in braces) and 32-bit wins.
  RecordGuess() { Take({38, 32}); }

  void Take(RecordLengths lengths) {
    game_ = lengths.game;
    numbersAt_ = 20 + lengths.game;
    size_ = numbersAt_ + lengths.numbers;
    gameHead_ = 8u | static_cast<uint32_t>(lengths.game << 16);
    gradeAndWins_ = uint64_t{lengths.numbers == 32 ? 3u : 2u} << 48 | 3u;
  }
  size_t Game() const { return game_; }
  // Where the numbers begin and where the record ends, less the pseudonym's length.
  size_t NumbersAt() const { return numbersAt_; }
  size_t Size() const { return size_; }
  // The game identifier's tag and length, read as one word.
  uint32_t GameHead() const { return gameHead_; }
  // The grade's tag, its four bytes and the wins' tag, read as one word, the grade's bytes zero.
  uint64_t GradeAndWins() const { return gradeAndWins_; }

 private:
  size_t game_ = 0;
  size_t numbersAt_ = 0;
  size_t size_ = 0;
  uint32_t gameHead_ = 0;
  uint64_t gradeAndWins_ = 0;
};

namespace detail {

// Tag 0x200C, one dimension, six elements, lower bound 0, then the first text's tag: compared
// as two words, the second of which also holds the pseudonym's length.
inline constexpr uint64_t kRecordHead = 0x00000006'0001'200Cu;
inline constexpr uint64_t kRecordHeadRest = 0x0008'00000000u;  // lower bound 0, tag 8
inline constexpr uint64_t kRecordHeadRestMask = 0xFFFF'FFFF'FFFFu;
inline constexpr uint64_t kGradeAndWinsMask = 0xFFFF'0000'0000'FFFFu;

// The tags of a record's best time (a currency) and average (a currency or a double).
inline bool TimeTagsFit(const char* numbers) {
  using little_endian::Load;
  const auto average = static_cast<uint16_t>(Load<uint16_t>(numbers + 10) - 5);
  return Load<uint16_t>(numbers) == 6 && average <= 1;
}

}  // namespace detail

// Reads the record that begins at `start`, with `left` bytes from there on: an array of six
// values (one dimension, lower bound 0) holding a text, a text, a currency, a currency or a
// double, a 32-bit integer, and a 16- or 32-bit integer. Its size, or 0 when it is not one; the
// view gets its texts and numbers, its offsets are left to the caller. Written out byte by byte
// rather than with TaggedValueReader, as a list holds up to a few hundred thousand records and
// every member reads them all. On the guess it looks at every byte that MeasureRecord looks at:
// a record read on the guess is exactly the record MeasureRecord finds. The eight bytes before
// the end of either text are the record's own (CodePageMatcher::MatchesInRecord).
inline size_t ReadRecord(const char* start, size_t left, RecordView& record, RecordGuess& guess) {
  using little_endian::Load;
  if (left < 16) return 0;
  const size_t nickSize = Load<uint16_t>(start + 14);
  const char* const numbers = start + nickSize + guess.NumbersAt();
  const bool fits =
      left >= nickSize + guess.Size() && Load<uint64_t>(start) == detail::kRecordHead &&
      (Load<uint64_t>(start + 8) & detail::kRecordHeadRestMask) == detail::kRecordHeadRest &&
      Load<uint32_t>(start + 16 + nickSize) == guess.GameHead() && detail::TimeTagsFit(numbers) &&
      (Load<uint64_t>(numbers + 20) & detail::kGradeAndWinsMask) == guess.GradeAndWins();
  if (!fits) [[unlikely]] {
    const RecordLengths lengths = MeasureRecord(start, left);
    if (lengths.numbers == 0) return 0;
    guess.Take(lengths);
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

// Reads the list's head and its element 0, leaving `reader` at record 1. nullopt when the file
// lacks the magic or the list is not an array of values with an element 0.
std::optional<ListShape> ReadListHead(std::string_view file, TaggedValueReader& reader);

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
  RecordGuess guess;
  for (int32_t i = 1; i < shape->count; ++i) {
    const size_t size = ReadRecord(file.data() + offset, file.size() - offset, record, guess);
    if (size == 0) return std::nullopt;
    record.begin = offset;
    record.end = offset + size;
    offset = record.end;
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
  // A pointer rather than an offset, and a count down: the walk keeps few values between its
  // steps, so that they stay in registers across the visits' calls.
  const char* at = buffer.get() + reader.Offset();
  const char* end = buffer.get() + held;
  RecordView record;
  RecordGuess guess;
  for (int32_t left = shape->count - 1; left > 0; --left) {
    size_t length = ReadRecord(at, static_cast<size_t>(end - at), record, guess);
    if (length == 0) [[unlikely]] {
      // Cut off by the window's end, or damaged: with the rest of the file, or a longest
      // record's room, in the window, a record that does not read is damaged.
      if (next == size) return {};
      offset = static_cast<size_t>(at - buffer.get());
      if (const int error = refill(offset); error != 0) return {error, std::nullopt};
      at = buffer.get() + offset;
      end = buffer.get() + held;
      length = ReadRecord(at, static_cast<size_t>(end - at), record, guess);
      if (length == 0) return {};
    }
    record.begin = static_cast<size_t>(base) + static_cast<size_t>(at - buffer.get());
    record.end = record.begin + length;
    at += length;
    visit(record);
  }
  shape->end = static_cast<size_t>(base) + static_cast<size_t>(at - buffer.get());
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
