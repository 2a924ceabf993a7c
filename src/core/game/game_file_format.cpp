#include "core/game/game_file_format.h"

#include <array>
#include <cstring>

#include "core/game/text_scramble.h"
#include "core/text/code_page.h"

namespace zunta {

namespace {

// The UTF-8 form of every byte value, at most three bytes each, packed into four so that decoding
// copies a fixed four bytes and moves on by the real size.
struct DecodeTable {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> sizes{};
};

// Built once from the text layer's own conversion, so both always agree; the code page has no
// state between bytes, so converting byte by byte equals converting the whole text. Scrambled
// selects the table for stored bytes, which folds the substitution in.
DecodeTable MakeTable(bool scrambled) {
  DecodeTable table;
  for (size_t b = 0; b < 256; ++b) {
    const auto plain = static_cast<char>(scrambled ? ScrambleByte(static_cast<uint8_t>(b)) : b);
    const std::string utf8 = FromCodePage(std::string(1, plain));
    const size_t size = utf8.size() <= 3 ? utf8.size() : 0;
    table.sizes[b] = static_cast<uint8_t>(size);
    for (size_t i = 0; i < size; ++i) table.bytes[b][i] = utf8[i];
  }
  return table;
}

void Decode(std::string_view bytes, const DecodeTable& table, std::string& out) {
  size_t total = 0;
  for (const char c : bytes) total += table.sizes[static_cast<uint8_t>(c)];
  // Three bytes of slack let every character be copied as four.
  out.resize(total + 3);
  char* at = out.data();
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    std::memcpy(at, table.bytes[b].data(), 4);
    at += table.sizes[b];
  }
  out.resize(total);
}

const DecodeTable& StoredTable() {
  static const DecodeTable table = MakeTable(true);
  return table;
}

const DecodeTable& PlainTable() {
  static const DecodeTable table = MakeTable(false);
  return table;
}

}  // namespace

std::string EncodeStoredText(std::string_view Utf8) {
  return ScrambleText(ToCodePage(Utf8));
}

std::string DecodeStoredText(std::string_view Stored) {
  std::string out;
  Decode(Stored, StoredTable(), out);
  return out;
}

void DecodeStoredText(std::string_view Stored, std::string& Out) {
  Decode(Stored, StoredTable(), Out);
}

std::string DecodePlainText(std::string_view Bytes) {
  std::string out;
  Decode(Bytes, PlainTable(), out);
  return out;
}

void DecodePlainText(std::string_view Bytes, std::string& Out) {
  Decode(Bytes, PlainTable(), Out);
}

}  // namespace zunta
