#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/store/tagged_value_reader.h"
#include "core/text/currency.h"

namespace zunta {

// One self-describing value of the stores' encoding: empty, a 16- or 32-bit integer, a double, a
// currency, a text, an array of texts or an array of values (whose elements may be arrays again).
// Texts are held as the file's Windows-1251 bytes, so that a value read and written again keeps
// its bytes; FromText and TextValue convert to and from UTF-8.
class TaggedValue {
 public:
  using Texts = std::vector<std::string>;
  using Values = std::vector<TaggedValue>;

  // The empty value.
  TaggedValue() = default;

  static TaggedValue FromInteger(int16_t value);
  static TaggedValue FromLong(int32_t value);
  static TaggedValue FromDouble(double value);
  static TaggedValue FromCurrency(Currency value);
  // A UTF-8 text, converted to the code page ('?' for characters it lacks).
  static TaggedValue FromText(std::string_view utf8);
  // A text given as code-page bytes.
  static TaggedValue FromTextBytes(std::string bytes);
  // An array of texts given as code-page bytes.
  static TaggedValue FromTexts(Texts bytes);
  static TaggedValue FromValues(Values values);

  ValueTag Tag() const;

  // Each accessor answers only for its own tag: nullopt or nullptr for any other.
  std::optional<int16_t> IntegerValue() const;
  std::optional<int32_t> LongValue() const;
  std::optional<double> DoubleValue() const;
  std::optional<Currency> CurrencyValue() const;
  const std::string* TextBytes() const;
  // The text converted to UTF-8.
  std::optional<std::string> TextValue() const;
  const Texts* TextArray() const;
  const Values* ValueArray() const;

  // Same tag and same payload (texts compared byte for byte).
  friend bool operator==(const TaggedValue& a, const TaggedValue& b);

 private:
  // The alternatives in the order of their tags: empty, 2, 3, 5, 6, 8, 0x2008, 0x200C.
  using Payload =
      std::variant<std::monostate, int16_t, int32_t, double, Currency, std::string, Texts, Values>;
  explicit TaggedValue(Payload payload);

  Payload payload_;
};

// A value decoded from bytes and the offset just past it.
struct DecodedValue {
  TaggedValue value;
  size_t end = 0;
};

// Decodes the value that starts at `offset` of `bytes` (a file's content). nullopt when the bytes
// do not hold a complete value: unknown tag, cut short, a count or length beyond the bytes, an
// array that is not one-dimensional with lower bound 0, or arrays nested deeper than
// kMaxArrayNesting. Never allocates more than the bytes can describe.
std::optional<DecodedValue> DecodeTaggedValue(std::string_view bytes, size_t offset);

// Appends the encoding of `value` to `out`. False, with `out` unchanged, when a text is longer than
// 65535 bytes, an array has more than 2^31 - 1 elements, or arrays nest deeper than
// kMaxArrayNesting: such values cannot be read back.
bool EncodeTaggedValue(const TaggedValue& value, std::string& out);

}  // namespace zunta
