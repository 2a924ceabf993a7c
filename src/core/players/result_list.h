#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/currency.h"

namespace zunta::result_list {

// One record of the results list where it stands in the file's bytes.
struct RecordView {
  size_t begin = 0;       // offset of the record's tag
  size_t end = 0;         // offset just past the record
  std::string_view nick;  // code-page bytes
  std::string_view game;  // code-page bytes
  Currency best;
  Currency average;
  double averageValue = 0;  // the average as stored, for the running average
  int32_t result = 0;
  int32_t wins = 0;
};

// Where the list lies in the file.
struct ListShape {
  size_t countOffset = 0;  // of the list's 32-bit element count
  int32_t count = 0;       // elements, the empty element 0 included
  size_t end = 0;          // offset just past the last element
};

// Walks the results list of a whole file's bytes and calls `visit` for the records from index 1
// on, in list order. nullopt when the file is damaged: no magic, the list is cut short or is not
// an array of values, or a record is not an array of six values with the record's tags.
std::optional<ListShape> Scan(std::string_view file,
                              const std::function<void(const RecordView&)>& visit);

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
