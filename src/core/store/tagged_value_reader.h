#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/little_endian.h"

namespace zunta {

// The type tags of the stores' value encoding (see README.md in this folder).
enum class ValueTag : uint16_t {
  kEmpty = 0,
  kInteger = 2,   // 16-bit signed integer
  kLong = 3,      // 32-bit signed integer
  kDouble = 5,    // IEEE 754 double
  kCurrency = 6,  // signed 64-bit count of ten-thousandths
  kText = 8,      // 16-bit length, then the code-page bytes
  kTextArray = 0x2008,
  kValueArray = 0x200C,
};

// How deep arrays may nest inside one value. The stores need two levels; a damaged file that nests
// without end stops here instead of exhausting the stack.
inline constexpr int kMaxArrayNesting = 32;

// A cursor over encoded bytes, little-endian, that never reads past their end. Every Read returns
// false, and leaves the cursor where it was, when the bytes do not hold what was asked for. The
// small reads are inline: the results store runs them a million times a call.
class TaggedValueReader {
 public:
  explicit TaggedValueReader(std::string_view bytes, size_t offset = 0)
      : bytes_(bytes), offset_(offset <= bytes.size() ? offset : bytes.size()) {}

  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }

  // A tag of a value the encoding knows (the ValueTag values); any other tag fails.
  bool ReadTag(ValueTag& tag) {
    uint16_t raw = 0;
    if (!Load(raw) || !IsKnownTag(raw)) return false;
    offset_ += 2;
    tag = static_cast<ValueTag>(raw);
    return true;
  }
  bool ReadInt16(int16_t& value) { return Read(value); }
  bool ReadInt32(int32_t& value) { return Read(value); }
  bool ReadInt64(int64_t& value) { return Read(value); }
  bool ReadDouble(double& value) { return Read(value); }
  // A 16-bit length and that many bytes, as a view into the bytes.
  bool ReadTextBytes(std::string_view& text) {
    uint16_t length = 0;
    if (!Load(length) || Remaining() - 2 < length) return false;
    text = bytes_.substr(offset_ + 2, length);
    offset_ += 2 + size_t{length};
    return true;
  }
  // An array's descriptor after its tag: one dimension, the element count, lower bound 0. Fails
  // also when the remaining bytes cannot hold `count` elements of at least `minElementSize` bytes,
  // so that callers may reserve `count` entries safely.
  bool ReadArrayHeader(size_t minElementSize, int32_t& count) {
    const size_t before = offset_;
    int16_t dimensions = 0;
    int32_t elements = 0;
    int32_t lowerBound = 0;
    if (!Read(dimensions) || !Read(elements) || !Read(lowerBound) || dimensions != 1 ||
        lowerBound != 0 || elements < 0 ||
        static_cast<uint64_t>(elements) * minElementSize > Remaining()) {
      offset_ = before;
      return false;
    }
    count = elements;
    return true;
  }
  // Steps over one complete value (tag included), arrays nested at most `nestingLeft` deep.
  bool SkipValue(int nestingLeft = kMaxArrayNesting);

 private:
  static bool IsKnownTag(uint16_t tag) {
    return tag == 0 || tag == 2 || tag == 3 || tag == 5 || tag == 6 || tag == 8 || tag == 0x2008 ||
           tag == 0x200C;
  }

  // Loads an integer at the cursor without moving it.
  template <typename T>
  bool Load(T& value) const {
    if (Remaining() < sizeof(T)) return false;
    value = little_endian::Load<T>(bytes_.data() + offset_);
    return true;
  }

  template <typename T>
  bool Read(T& value) {
    if (!Load(value)) return false;
    offset_ += sizeof(T);
    return true;
  }

  std::string_view bytes_;
  size_t offset_;
};

}  // namespace zunta
