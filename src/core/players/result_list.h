#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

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
  // Tag 0x200C, one dimension, six elements, lower bound 0.
  static constexpr char kHead[12] = {0x0C, 0x20, 1, 0, 6, 0, 0, 0, 0, 0, 0, 0};
  const char* const start = file.data() + offset;
  const size_t left = file.size() - offset;
  // The head and the first text's tag and length.
  if (left < 16 || std::memcmp(start, kHead, sizeof kHead) != 0 ||
      Load<uint16_t>(start + 12) != 8) {
    return false;
  }
  const size_t nickSize = Load<uint16_t>(start + 14);
  const size_t game = 16 + nickSize;
  if (left < game + 4 || Load<uint16_t>(start + game) != 8) return false;
  const size_t gameSize = Load<uint16_t>(start + game + 2);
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
