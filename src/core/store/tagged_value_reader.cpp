#include "core/store/tagged_value_reader.h"

namespace zunta {

bool TaggedValueReader::SkipValue(int nestingLeft) {
  const size_t before = offset_;
  ValueTag tag{};
  if (!ReadTag(tag)) return false;
  std::string_view text;
  int16_t integer = 0;
  int32_t long32 = 0;
  int64_t long64 = 0;
  int32_t count = 0;
  bool ok = true;
  switch (tag) {
    case ValueTag::kEmpty:
      break;
    case ValueTag::kInteger:
      ok = ReadInt16(integer);
      break;
    case ValueTag::kLong:
      ok = ReadInt32(long32);
      break;
    case ValueTag::kDouble:
    case ValueTag::kCurrency:
      ok = ReadInt64(long64);
      break;
    case ValueTag::kText:
      ok = ReadTextBytes(text);
      break;
    case ValueTag::kTextArray:
      ok = ReadArrayHeader(2, count);
      for (int32_t i = 0; ok && i < count; ++i) ok = ReadTextBytes(text);
      break;
    case ValueTag::kValueArray:
      ok = nestingLeft > 0 && ReadArrayHeader(2, count);
      for (int32_t i = 0; ok && i < count; ++i) ok = SkipValue(nestingLeft - 1);
      break;
  }
  if (!ok) offset_ = before;
  return ok;
}

}  // namespace zunta
