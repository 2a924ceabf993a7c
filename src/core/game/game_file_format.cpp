#include "core/game/game_file_format.h"

#include <array>

#include "core/game/text_scramble.h"
#include "core/text/code_page.h"

namespace zunta {

namespace {

// The UTF-8 form of one code-page byte: at most three bytes.
struct Utf8Char {
  std::array<char, 3> bytes{};
  uint8_t size = 0;
};
using CodePageTable = std::array<Utf8Char, 256>;

// Built once from the text layer's own conversion, so both always agree; the code page has no
// state between bytes, so converting byte by byte equals converting the whole text.
const CodePageTable& TheCodePageTable() {
  static const CodePageTable table = [] {
    CodePageTable made{};
    for (size_t b = 0; b < made.size(); ++b) {
      const std::string utf8 = FromCodePage(std::string(1, static_cast<char>(b)));
      Utf8Char& entry = made[b];
      entry.size = static_cast<uint8_t>(utf8.size() <= 3 ? utf8.size() : 0);
      for (size_t i = 0; i < entry.size; ++i) entry.bytes[i] = utf8[i];
    }
    return made;
  }();
  return table;
}

template <typename Map>
std::string Decode(std::string_view bytes, Map map) {
  const CodePageTable& table = TheCodePageTable();
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const Utf8Char& entry = table[map(static_cast<uint8_t>(c))];
    out.append(entry.bytes.data(), entry.size);
  }
  return out;
}

}  // namespace

std::string EncodeStoredText(std::string_view Utf8) {
  return ScrambleText(ToCodePage(Utf8));
}

std::string DecodeStoredText(std::string_view Stored) {
  return Decode(Stored, [](uint8_t b) { return ScrambleByte(b); });
}

std::string DecodePlainText(std::string_view Bytes) {
  return Decode(Bytes, [](uint8_t b) { return b; });
}

}  // namespace zunta
