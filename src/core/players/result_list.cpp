#include "core/players/result_list.h"

#include <limits>
#include <utility>

#include "core/store/store_layout.h"
#include "core/store/tagged_value.h"
#include "core/store/tagged_value_reader.h"
#include "core/text/little_endian.h"

namespace zunta::result_list {

namespace {

constexpr int32_t kRecordFields = 6;

}  // namespace

std::optional<ListShape> ReadListHead(std::string_view bytes, uint64_t fileSize,
                                      TaggedValueReader& reader) {
  if (!store_layout::HasMagic(bytes) || bytes.size() < store_layout::kListOffset) {
    return std::nullopt;
  }
  reader = TaggedValueReader(bytes, store_layout::kListOffset);
  ListShape shape;
  // The count follows the tag (2 bytes) and the number of dimensions (2 bytes).
  shape.countOffset = store_layout::kListOffset + 4;
  ValueTag tag{};
  // Every element takes at least two bytes of the file, which may reach past `bytes`.
  if (!reader.ReadTag(tag) || tag != ValueTag::kValueArray ||
      !reader.ReadArrayHeader(0, shape.count) || shape.count < 1 ||
      uint64_t{2} * static_cast<uint64_t>(shape.count) > fileSize - reader.Offset()) {
    return std::nullopt;
  }
  // Element 0 holds nothing the store uses; whatever it is stays as it is.
  if (!reader.SkipValue(kMaxArrayNesting - 1)) return std::nullopt;
  return shape;
}

RecordShape MeasureRecord(const char* start, size_t left) {
  using little_endian::Load;
  // Tag 0x200C, one dimension, six elements, lower bound 0, then the first text's tag: compared
  // as two words, the second of which also holds the pseudonym's length.
  constexpr uint64_t kHead = 0x00000006'0001'200Cu;
  constexpr uint64_t kHeadRest = 0x0008'00000000u;  // lower bound 0, tag 8
  if (left < 16) return {};
  const uint64_t rest = Load<uint64_t>(start + 8);
  if (Load<uint64_t>(start) != kHead || (rest & 0xFFFF'FFFF'FFFFu) != kHeadRest) return {};
  const size_t game = 16 + (rest >> 48);
  if (left < game + 4) return {};
  const uint32_t gameHead = Load<uint32_t>(start + game);  // tag 8 and the length
  if ((gameHead & 0xFFFF) != 8) return {};
  const size_t gameSize = gameHead >> 16;
  // Best (10 bytes), average (10), grade (6), wins (4 or 6).
  const size_t numbers = game + 4 + gameSize;
  if (left < numbers + 30) return {};
  const char* const p = start + numbers;
  const uint16_t averageTag = Load<uint16_t>(p + 10);
  const uint16_t winsTag = Load<uint16_t>(p + 26);
  if (Load<uint16_t>(p) != 6 || (averageTag != 6 && averageTag != 5) ||
      Load<uint16_t>(p + 20) != 3 || (winsTag != 2 && winsTag != 3)) {
    return {};
  }
  if (winsTag == 3 && left < numbers + 32) return {};
  return {gameSize, averageTag, winsTag};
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
