// The code page through ICU's converter for "windows-1251".
#include "core/text/code_page.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace zunta {

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// The code page both ways, taken from ICU's converter once and only read afterwards. A converter
// holds state between calls and may not be shared between threads; opening one per call cost
// more than the conversions of a settings read. A table is both safe to share and quicker.
class CodePageTables {
 public:
  CodePageTables() {
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open("windows-1251", &status));
    if (U_FAILURE(status)) return;
    for (int byte = 0; byte < 256; ++byte) {
      const char in = static_cast<char>(byte);
      char out[8];
      ucnv_reset(converter.get());
      const int32_t length =
          ucnv_toAlgorithmic(UCNV_UTF8, converter.get(), out, sizeof out, &in, 1, &status);
      if (U_FAILURE(status) || length <= 0) return;
      utf8_[static_cast<size_t>(byte)].assign(out, static_cast<size_t>(length));
      longest_ = std::max(longest_, static_cast<size_t>(length));
    }
    // The way back is not only the way there reversed: the converter also writes some characters
    // that no byte reads as (U+0098 as 0x98). Its set of what it can write, fallbacks that it does
    // not use included, says which to try; a character it would substitute is stopped instead.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    const std::unique_ptr<USet, void (*)(USet*)> writable(uset_openEmpty(), uset_close);
    ucnv_getUnicodeSet(converter.get(), writable.get(), UCNV_ROUNDTRIP_AND_FALLBACK_SET, &status);
    if (U_FAILURE(status)) return;
    for (int32_t range = 0; range < uset_getItemCount(writable.get()); ++range) {
      UChar32 first = 0;
      UChar32 last = 0;
      // An item that is a string of several characters is no single character's byte.
      if (uset_getItem(writable.get(), range, &first, &last, nullptr, 0, &status) != 0) continue;
      for (UChar32 point = std::max<UChar32>(first, 0x80); point <= last; ++point) {
        UChar units[2];
        int32_t unitCount = 0;
        U16_APPEND_UNSAFE(units, unitCount, point);
        char byte = 0;
        ucnv_reset(converter.get());
        const int32_t written =
            ucnv_fromUChars(converter.get(), &byte, 1, units, unitCount, &status);
        const bool mapped = U_SUCCESS(status) && written == 1;
        status = U_ZERO_ERROR;
        if (mapped) bytes_.emplace_back(point, byte);
      }
    }
    std::sort(bytes_.begin(), bytes_.end(), ByPoint);
    ok_ = true;
  }

  bool Ok() const { return ok_; }
  const std::string& Utf8(unsigned char byte) const { return utf8_[byte]; }
  // The most bytes that one byte becomes.
  size_t Longest() const { return longest_; }

  // Appends the byte of a code point, or '?' when the code page has none. A character that is
  // meant to be invisible (a zero-width joiner, a variation selector) and has no byte is left
  // out, as ICU's converters leave it out.
  void AppendByte(UChar32 point, std::string& out) const {
    if (point >= 0 && point < 0x80) {
      out.push_back(static_cast<char>(point));
      return;
    }
    const auto found =
        std::lower_bound(bytes_.begin(), bytes_.end(), std::pair(point, '\0'), ByPoint);
    if (found != bytes_.end() && found->first == point) {
      out.push_back(found->second);
    } else if (point < 0 || !u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
      out.push_back('?');
    }
  }

 private:
  static bool ByPoint(const std::pair<UChar32, char>& a, const std::pair<UChar32, char>& b) {
    return a.first < b.first;
  }

  bool ok_ = false;
  std::array<std::string, 256> utf8_;
  size_t longest_ = 1;
  std::vector<std::pair<UChar32, char>> bytes_;  // code point to byte, by code point
};

const CodePageTables& Tables() {
  static const CodePageTables tables;
  return tables;
}

}  // namespace

std::string ToCodePage(std::string_view utf8) {
  const CodePageTables& tables = Tables();
  if (!tables.Ok()) return std::string(utf8.size(), '?');
  std::string out;
  out.reserve(utf8.size());
  const auto* const data = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    // A malformed sequence gives one negative point for its longest well-formed start, as ICU's
    // converters read UTF-8; it has no byte, so it becomes '?'.
    UChar32 point = 0;
    U8_NEXT(data, i, length, point);
    tables.AppendByte(point, out);
  }
  return out;
}

std::string FromCodePage(std::string_view bytes) {
  const CodePageTables& tables = Tables();
  if (!tables.Ok()) return std::string(bytes.size(), '?');
  // Written in place at the longest and cut to its length, the ASCII bytes (game identifiers are
  // all of them) copied as they are.
  std::string out(bytes.size() * tables.Longest(), '\0');
  char* next = out.data();
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      *next++ = byte;
      continue;
    }
    const std::string& utf8 = tables.Utf8(code);
    std::memcpy(next, utf8.data(), utf8.size());
    next += utf8.size();
  }
  out.resize(static_cast<size_t>(next - out.data()));
  return out;
}

}  // namespace zunta
