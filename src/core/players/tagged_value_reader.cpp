/*
 * Decodes little-endian values from a byte view by moving one offset through it. Take alone moves
 * the offset forward, and only after checking that enough bytes remain. Reads made of several
 * takes remember where they began and go back there when a later part fails. Nothing is copied, so
 * a text handed out is valid only as long as the caller's bytes.
 */
#include "core/players/tagged_value_reader.h"

#include <bit>
#include <cstring>

namespace zunta {

namespace {

uint64_t LittleEndian(const unsigned char* bytes, size_t size) {
  uint64_t value = 0;
  // Runs from the last byte to the first, so the bytes 34 12 (hex) give 0x1234. A `size` above 8
  // would push the high bytes out.
  for (size_t i = size; i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

bool IsKnownTag(uint16_t tag) {
  // The enum has a fixed 16-bit underlying type, so the cast is defined for unknown tags too. A
  // new tag must be listed here, or ReadTag and SkipValue refuse it.
  switch (static_cast<ValueTag>(tag)) {
    case ValueTag::kEmpty:
    case ValueTag::kInteger:
    case ValueTag::kLong:
    case ValueTag::kDouble:
    case ValueTag::kCurrency:
    case ValueTag::kText:
    case ValueTag::kTextArray:
    case ValueTag::kValueArray:
      return true;
  }
  return false;
}

}  // namespace

// An offset past the end is moved to the end; otherwise the subtraction in Remaining would wrap to
// a huge count.
TaggedValueReader::TaggedValueReader(std::string_view bytes, size_t offset)
    : bytes_(bytes), offset_(offset <= bytes.size() ? offset : bytes.size()) {}

bool TaggedValueReader::Take(size_t size, const unsigned char*& start) {
  // Compares with what is left instead of adding `size` to the offset, a sum that could overflow.
  if (Remaining() < size) return false;
  start = reinterpret_cast<const unsigned char*>(bytes_.data()) + offset_;
  offset_ += size;
  return true;
}

bool TaggedValueReader::ReadTag(ValueTag& tag) {
  const unsigned char* start = nullptr;
  if (!Take(2, start)) return false;
  const auto raw = static_cast<uint16_t>(LittleEndian(start, 2));
  if (!IsKnownTag(raw)) {
    // Take has already passed the two tag bytes, so an unknown tag has to give them back.
    offset_ -= 2;
    return false;
  }
  tag = static_cast<ValueTag>(raw);
  return true;
}

bool TaggedValueReader::ReadInt16(int16_t& value) {
  const unsigned char* start = nullptr;
  if (!Take(2, start)) return false;
  value = static_cast<int16_t>(static_cast<uint16_t>(LittleEndian(start, 2)));
  return true;
}

bool TaggedValueReader::ReadInt32(int32_t& value) {
  const unsigned char* start = nullptr;
  if (!Take(4, start)) return false;
  value = static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(start, 4)));
  return true;
}

bool TaggedValueReader::ReadInt64(int64_t& value) {
  const unsigned char* start = nullptr;
  if (!Take(8, start)) return false;
  value = static_cast<int64_t>(LittleEndian(start, 8));
  return true;
}

bool TaggedValueReader::ReadDouble(double& value) {
  const unsigned char* start = nullptr;
  if (!Take(8, start)) return false;
  // Reinterprets the bits without converting the number: 0x3FF0000000000000 reads as 1.0.
  value = std::bit_cast<double>(LittleEndian(start, 8));
  return true;
}

bool TaggedValueReader::ReadTextBytes(std::string_view& text) {
  const size_t before = offset_;
  const unsigned char* start = nullptr;
  if (!Take(2, start)) return false;
  const size_t length = static_cast<size_t>(LittleEndian(start, 2));
  // The length field is already consumed here, so a text cut short must also undo that step.
  if (!Take(length, start)) {
    offset_ = before;
    return false;
  }
  text = std::string_view(reinterpret_cast<const char*>(start), length);
  return true;
}

bool TaggedValueReader::ReadArrayHeader(size_t minElementSize, int32_t& count) {
  const size_t before = offset_;
  int16_t dimensions = 0;
  int32_t elements = 0;
  int32_t lowerBound = 0;
  // The reads stop at the first failure, and the product is formed in 64 bits. With 10 bytes left
  // after the header and elements of at least 2 bytes, a count of 5 passes and 6 fails.
  if (!ReadInt16(dimensions) || !ReadInt32(elements) || !ReadInt32(lowerBound) || dimensions != 1 ||
      lowerBound != 0 || elements < 0 ||
      static_cast<uint64_t>(elements) * minElementSize > Remaining()) {
    offset_ = before;
    return false;
  }
  count = elements;
  return true;
}

bool TaggedValueReader::SkipValue(int nestingLeft) {
  const size_t before = offset_;
  ValueTag tag{};
  if (!ReadTag(tag)) return false;
  const unsigned char* start = nullptr;
  std::string_view text;
  int32_t count = 0;
  bool ok = true;
  switch (tag) {
    case ValueTag::kEmpty:
      break;
    case ValueTag::kInteger:
      ok = Take(2, start);
      break;
    case ValueTag::kLong:
      ok = Take(4, start);
      break;
    case ValueTag::kDouble:
    case ValueTag::kCurrency:
      ok = Take(8, start);
      break;
    case ValueTag::kText:
      ok = ReadTextBytes(text);
      break;
    case ValueTag::kTextArray:
      // Two bytes is the least an element takes: the length field of an empty text, or the bare
      // tag of an empty value below.
      ok = ReadArrayHeader(2, count);
      for (int32_t i = 0; ok && i < count; ++i) ok = ReadTextBytes(text);
      break;
    case ValueTag::kValueArray:
      // Only value arrays use up nesting, as text arrays cannot contain arrays. With `nestingLeft`
      // at 0 the array is refused before its header is read.
      ok = nestingLeft > 0 && ReadArrayHeader(2, count);
      for (int32_t i = 0; ok && i < count; ++i) ok = SkipValue(nestingLeft - 1);
      break;
  }
  // Elements before the failing one have moved the cursor, so it returns to the tag of the whole
  // value.
  if (!ok) offset_ = before;
  return ok;
}

}  // namespace zunta
