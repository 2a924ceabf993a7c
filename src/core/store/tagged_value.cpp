#include "core/store/tagged_value.h"

#include <bit>
#include <limits>
#include <type_traits>
#include <utility>

#include "core/text/code_page.h"
#include "core/text/little_endian.h"

namespace zunta {

namespace {

using little_endian::Append;

void PutTag(ValueTag tag, std::string& out) {
  Append(out, static_cast<uint16_t>(tag));
}

bool PutTextBytes(const std::string& text, std::string& out) {
  if (text.size() > std::numeric_limits<uint16_t>::max()) return false;
  Append(out, static_cast<uint16_t>(text.size()));
  out += text;
  return true;
}

bool PutArrayHeader(size_t count, std::string& out) {
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  Append(out, int16_t{1});
  Append(out, static_cast<int32_t>(count));
  Append(out, int32_t{0});
  return true;
}

std::optional<TaggedValue> Decode(TaggedValueReader& reader, int nestingLeft) {
  ValueTag tag{};
  if (!reader.ReadTag(tag)) return std::nullopt;
  switch (tag) {
    case ValueTag::kEmpty:
      return TaggedValue();
    case ValueTag::kInteger: {
      int16_t value = 0;
      if (!reader.ReadInt16(value)) return std::nullopt;
      return TaggedValue::FromInteger(value);
    }
    case ValueTag::kLong: {
      int32_t value = 0;
      if (!reader.ReadInt32(value)) return std::nullopt;
      return TaggedValue::FromLong(value);
    }
    case ValueTag::kDouble: {
      double value = 0;
      if (!reader.ReadDouble(value)) return std::nullopt;
      return TaggedValue::FromDouble(value);
    }
    case ValueTag::kCurrency: {
      int64_t raw = 0;
      if (!reader.ReadInt64(raw)) return std::nullopt;
      return TaggedValue::FromCurrency(Currency::FromRaw(raw));
    }
    case ValueTag::kText: {
      std::string_view text;
      if (!reader.ReadTextBytes(text)) return std::nullopt;
      return TaggedValue::FromTextBytes(std::string(text));
    }
    case ValueTag::kTextArray: {
      int32_t count = 0;
      if (!reader.ReadArrayHeader(2, count)) return std::nullopt;
      TaggedValue::Texts texts;
      texts.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) {
        std::string_view text;
        if (!reader.ReadTextBytes(text)) return std::nullopt;
        texts.emplace_back(text);
      }
      return TaggedValue::FromTexts(std::move(texts));
    }
    case ValueTag::kValueArray: {
      int32_t count = 0;
      if (nestingLeft <= 0 || !reader.ReadArrayHeader(2, count)) return std::nullopt;
      // No reservation from the claimed count: nested arrays would each reserve for a count
      // that the file's bytes cannot all hold at once. Grown as elements really decode, the
      // memory stays in proportion to the bytes read.
      TaggedValue::Values values;
      for (int32_t i = 0; i < count; ++i) {
        std::optional<TaggedValue> element = Decode(reader, nestingLeft - 1);
        if (!element) return std::nullopt;
        values.push_back(std::move(*element));
      }
      return TaggedValue::FromValues(std::move(values));
    }
  }
  return std::nullopt;
}

bool Encode(const TaggedValue& value, int nestingLeft, std::string& out) {
  PutTag(value.Tag(), out);
  switch (value.Tag()) {
    case ValueTag::kEmpty:
      return true;
    case ValueTag::kInteger:
      Append(out, *value.IntegerValue());
      return true;
    case ValueTag::kLong:
      Append(out, *value.LongValue());
      return true;
    case ValueTag::kDouble:
      Append(out, *value.DoubleValue());
      return true;
    case ValueTag::kCurrency:
      Append(out, value.CurrencyValue()->Raw());
      return true;
    case ValueTag::kText:
      return PutTextBytes(*value.TextBytes(), out);
    case ValueTag::kTextArray: {
      const TaggedValue::Texts& texts = *value.TextArray();
      if (!PutArrayHeader(texts.size(), out)) return false;
      for (const std::string& text : texts) {
        if (!PutTextBytes(text, out)) return false;
      }
      return true;
    }
    case ValueTag::kValueArray: {
      const TaggedValue::Values& values = *value.ValueArray();
      if (nestingLeft <= 0 || !PutArrayHeader(values.size(), out)) return false;
      for (const TaggedValue& element : values) {
        if (!Encode(element, nestingLeft - 1, out)) return false;
      }
      return true;
    }
  }
  return false;
}

template <typename T, typename Variant>
std::optional<T> IfHolds(const Variant& payload) {
  if (const T* held = std::get_if<T>(&payload)) return *held;
  return std::nullopt;
}

}  // namespace

TaggedValue::TaggedValue(Payload payload) : payload_(std::move(payload)) {}

TaggedValue TaggedValue::FromInteger(int16_t value) {
  return TaggedValue(Payload(std::in_place_type<int16_t>, value));
}
TaggedValue TaggedValue::FromLong(int32_t value) {
  return TaggedValue(Payload(std::in_place_type<int32_t>, value));
}
TaggedValue TaggedValue::FromDouble(double value) {
  return TaggedValue(Payload(std::in_place_type<double>, value));
}
TaggedValue TaggedValue::FromCurrency(Currency value) {
  return TaggedValue(Payload(std::in_place_type<Currency>, value));
}
TaggedValue TaggedValue::FromText(std::string_view utf8) {
  return FromTextBytes(ToCodePage(utf8));
}
TaggedValue TaggedValue::FromTextBytes(std::string bytes) {
  return TaggedValue(Payload(std::in_place_type<std::string>, std::move(bytes)));
}
TaggedValue TaggedValue::FromTexts(Texts bytes) {
  return TaggedValue(Payload(std::in_place_type<Texts>, std::move(bytes)));
}
TaggedValue TaggedValue::FromValues(Values values) {
  return TaggedValue(Payload(std::in_place_type<Values>, std::move(values)));
}

ValueTag TaggedValue::Tag() const {
  constexpr ValueTag kTags[] = {ValueTag::kEmpty,     ValueTag::kInteger,   ValueTag::kLong,
                                ValueTag::kDouble,    ValueTag::kCurrency,  ValueTag::kText,
                                ValueTag::kTextArray, ValueTag::kValueArray};
  static_assert(std::size(kTags) == std::variant_size_v<Payload>);
  return kTags[payload_.index()];
}

std::optional<int16_t> TaggedValue::IntegerValue() const {
  return IfHolds<int16_t>(payload_);
}
std::optional<int32_t> TaggedValue::LongValue() const {
  return IfHolds<int32_t>(payload_);
}
std::optional<double> TaggedValue::DoubleValue() const {
  return IfHolds<double>(payload_);
}
std::optional<Currency> TaggedValue::CurrencyValue() const {
  return IfHolds<Currency>(payload_);
}
const std::string* TaggedValue::TextBytes() const {
  return std::get_if<std::string>(&payload_);
}
std::optional<std::string> TaggedValue::TextValue() const {
  if (const std::string* bytes = TextBytes()) return FromCodePage(*bytes);
  return std::nullopt;
}
const TaggedValue::Texts* TaggedValue::TextArray() const {
  return std::get_if<Texts>(&payload_);
}
const TaggedValue::Values* TaggedValue::ValueArray() const {
  return std::get_if<Values>(&payload_);
}

bool operator==(const TaggedValue& a, const TaggedValue& b) {
  if (a.payload_.index() != b.payload_.index()) return false;
  // Doubles compare by their bits, so that a value equals itself also when it is not a number.
  if (const double* x = std::get_if<double>(&a.payload_)) {
    return std::bit_cast<uint64_t>(*x) == std::bit_cast<uint64_t>(std::get<double>(b.payload_));
  }
  return a.payload_ == b.payload_;
}

std::optional<DecodedValue> DecodeTaggedValue(std::string_view bytes, size_t offset) {
  if (offset > bytes.size()) return std::nullopt;
  TaggedValueReader reader(bytes, offset);
  std::optional<TaggedValue> value = Decode(reader, kMaxArrayNesting);
  if (!value) return std::nullopt;
  return DecodedValue{std::move(*value), reader.Offset()};
}

bool EncodeTaggedValue(const TaggedValue& value, std::string& out) {
  const size_t before = out.size();
  if (Encode(value, kMaxArrayNesting, out)) return true;
  out.resize(before);
  return false;
}

}  // namespace zunta
