#include "core/text/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <vector>

namespace zunta {

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter for one call: opening one is cheap next to what callers do with the bytes, and a
// converter holds state, so sharing one would need a lock.
Converter OpenConverter() {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open("windows-1251", &status));
  if (U_FAILURE(status)) return nullptr;
  // ICU's own substitute for this code page is 0x1A; the files want '?'.
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  return converter;
}

}  // namespace

std::string ToCodePage(std::string_view utf8) {
  if (utf8.empty()) return {};
  const Converter converter = OpenConverter();
  if (!converter) return std::string(utf8.size(), '?');
  UErrorCode status = U_ZERO_ERROR;
  // Malformed UTF-8 becomes U+FFFD in ucnv_convert's UTF-8 reader, then '?' on the way out.
  std::vector<char> out(utf8.size() + 1);
  UConverter* source = ucnv_open("UTF-8", &status);
  if (U_FAILURE(status)) return std::string(utf8.size(), '?');
  const Converter sourceOwner(source);
  const char* in = utf8.data();
  char* target = out.data();
  ucnv_convertEx(converter.get(), source, &target, out.data() + out.size(), &in,
                 utf8.data() + utf8.size(), nullptr, nullptr, nullptr, nullptr, true, true,
                 &status);
  if (U_FAILURE(status)) return std::string(utf8.size(), '?');
  return std::string(out.data(), static_cast<size_t>(target - out.data()));
}

std::string FromCodePage(std::string_view bytes) {
  if (bytes.empty()) return {};
  const Converter converter = OpenConverter();
  if (!converter) return std::string(bytes.size(), '?');
  UErrorCode status = U_ZERO_ERROR;
  // Every byte of the code page becomes at most three bytes of UTF-8.
  std::string out(bytes.size() * 3 + 1, '\0');
  const int32_t length =
      ucnv_toAlgorithmic(UCNV_UTF8, converter.get(), out.data(), static_cast<int32_t>(out.size()),
                         bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::string(bytes.size(), '?');
  out.resize(static_cast<size_t>(length));
  return out;
}

}  // namespace zunta
