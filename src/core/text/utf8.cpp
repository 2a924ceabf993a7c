#include "core/text/utf8.h"

namespace zunta {

int32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  int32_t point = 0;
  // The range of the byte after the lead: no overlong form, no surrogate, nothing beyond
  // U+10FFFF; every later byte is 0x80 to 0xBF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    point = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kMalformedUtf8;
  }
  for (int k = 0; k < more; ++k) {
    if (at >= text.size()) return kMalformedUtf8;
    const auto next = static_cast<unsigned char>(text[at]);
    if (next < low || next > high) return kMalformedUtf8;
    point = (point << 6) | (next & 0x3F);
    ++at;
    low = 0x80;
    high = 0xBF;
  }
  return point;
}

size_t Utf8Length(int32_t point) {
  if (point < 0 || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  if (point < 0x80) return 1;
  if (point < 0x800) return 2;
  return point < 0x10000 ? 3 : 4;
}

bool AppendUtf8(int32_t point, std::string& out) {
  const size_t length = Utf8Length(point);
  if (length == 0) return false;
  if (length == 1) {
    out.push_back(static_cast<char>(point));
    return true;
  }
  // The lead byte carries as many high one bits as the sequence has bytes.
  static constexpr unsigned char kLeads[] = {0, 0, 0xC0, 0xE0, 0xF0};
  const auto bits = static_cast<uint32_t>(point);
  out.push_back(static_cast<char>(kLeads[length] | (bits >> (6 * (length - 1)))));
  for (size_t k = length - 1; k > 0; --k) {
    out.push_back(static_cast<char>(0x80 | ((bits >> (6 * (k - 1))) & 0x3F)));
  }
  return true;
}

}  // namespace zunta
