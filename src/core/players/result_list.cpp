#include "core/players/result_list.h"

#include <limits>
#include <utility>

#include "core/players/store_layout.h"
#include "core/players/tagged_value.h"
#include "core/players/tagged_value_reader.h"
#include "core/text/little_endian.h"

namespace zunta::result_list {

namespace {

constexpr int32_t kRecordFields = 6;

}  // namespace

std::optional<ListShape> ReadListHead(std::string_view file, TaggedValueReader& reader) {
  if (!store_layout::HasMagic(file) || file.size() < store_layout::kListOffset) {
    return std::nullopt;
  }
  reader = TaggedValueReader(file, store_layout::kListOffset);
  ListShape shape;
  // The count follows the tag (2 bytes) and the number of dimensions (2 bytes).
  shape.countOffset = store_layout::kListOffset + 4;
  ValueTag tag{};
  if (!reader.ReadTag(tag) || tag != ValueTag::kValueArray ||
      !reader.ReadArrayHeader(2, shape.count) || shape.count < 1) {
    return std::nullopt;
  }
  // Element 0 holds nothing the store uses; whatever it is stays as it is.
  if (!reader.SkipValue(kMaxArrayNesting - 1)) return std::nullopt;
  return shape;
}

RecordLengths MeasureRecord(const char* start, size_t left) {
  using little_endian::Load;
  if (left < 16) return {};
  const uint64_t rest = Load<uint64_t>(start + 8);
  if (Load<uint64_t>(start) != detail::kRecordHead ||
      (rest & detail::kRecordHeadRestMask) != detail::kRecordHeadRest) {
    return {};
  }
  const size_t game = 16 + (rest >> 48);
  if (left < game + 4) return {};
  const uint32_t gameHead = Load<uint32_t>(start + game);  // tag 8 and the length
  if ((gameHead & 0xFFFF) != 8) return {};
  const size_t gameSize = gameHead >> 16;
  const size_t numbers = game + 4 + gameSize;
  if (left < numbers + 30) return {};
  const char* const p = start + numbers;
  const uint16_t winsTag = Load<uint16_t>(p + 26);
  if (!detail::TimeTagsFit(p) || Load<uint16_t>(p + 20) != 3 || (winsTag != 2 && winsTag != 3)) {
    return {};
  }
  const size_t numbersSize = winsTag == 3 ? 32 : 30;
  if (left < numbers + numbersSize) return {};
  return {gameSize, numbersSize};
}

namespace {

std::optional<std::string> EncodeFields(std::string_view nick, std::string_view game, Currency best,
                                        TaggedValue average, int32_t result, TaggedValue wins) {
  TaggedValue::Values fields;
  fields.reserve(kRecordFields);
  fields.push_back(TaggedValue::FromTextBytes(std::string(nick)));
  fields.push_back(TaggedValue::FromTextBytes(std::string(game)));
  fields.push_back(TaggedValue::FromCurrency(best));
  fields.push_back(std::move(average));
  fields.push_back(TaggedValue::FromLong(result));
  fields.push_back(std::move(wins));
  std::string bytes;
  if (!EncodeTaggedValue(TaggedValue::FromValues(std::move(fields)), bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> EncodeNewRecord(std::string_view nick, std::string_view game,
                                           Currency best, int32_t result) {
  return EncodeFields(nick, game, best, TaggedValue::FromCurrency(best), result,
                      TaggedValue::FromInteger(1));
}

std::optional<std::string> EncodeUpdatedRecord(std::string_view nick, std::string_view game,
                                               Currency best, double average, int32_t result,
                                               int32_t wins) {
  return EncodeFields(nick, game, best, TaggedValue::FromDouble(average), result,
                      TaggedValue::FromLong(wins));
}

std::string EncodeCount(int32_t count) {
  std::string bytes;
  little_endian::Append(bytes, count);
  return bytes;
}

std::string NewList() {
  std::string bytes;
  EncodeTaggedValue(TaggedValue::FromValues({TaggedValue()}), bytes);
  return bytes;
}

}  // namespace zunta::result_list
