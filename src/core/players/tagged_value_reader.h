#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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
// false, and leaves the cursor where it was, when the bytes do not hold what was asked for.
class TaggedValueReader {
 public:
  explicit TaggedValueReader(std::string_view bytes, size_t offset = 0);

  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }

  // A tag of a value the encoding knows (the ValueTag values); any other tag fails.
  bool ReadTag(ValueTag& tag);
  bool ReadInt16(int16_t& value);
  bool ReadInt32(int32_t& value);
  bool ReadInt64(int64_t& value);
  bool ReadDouble(double& value);
  // A 16-bit length and that many bytes, as a view into the bytes.
  bool ReadTextBytes(std::string_view& text);
  // An array's descriptor after its tag: one dimension, the element count, lower bound 0. Fails
  // also when the remaining bytes cannot hold `count` elements of at least `minElementSize` bytes,
  // so that callers may reserve `count` entries safely.
  bool ReadArrayHeader(size_t minElementSize, int32_t& count);
  // Steps over one complete value (tag included), arrays nested at most `nestingLeft` deep.
  bool SkipValue(int nestingLeft = kMaxArrayNesting);

 private:
  bool Take(size_t size, const unsigned char*& start);

  std::string_view bytes_;
  size_t offset_;
};

}  // namespace zunta
