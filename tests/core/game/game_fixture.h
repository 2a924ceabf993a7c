#pragma once

// Game files built byte by byte for the tests, with the scramble table pinned here: a table that
// changed in the product would make every shipped game unreadable, and these fixtures would say so.
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/code_page.h"
#include "temp_dir.h"

namespace zunta::testing {

inline constexpr std::array<uint8_t, 256> kPinnedScramble = {
    0x9A, 0x0F, 0xDD, 0x4A, 0xAC, 0x40, 0x5C, 0x1B, 0x11, 0x1F, 0x6F, 0x44, 0x1C, 0xEB, 0x9B, 0x01,
    0x22, 0x08, 0xB6, 0xEC, 0xF0, 0xE1, 0xA2, 0xB9, 0x92, 0x6D, 0x8E, 0x07, 0x0C, 0xF9, 0xED, 0x09,
    0x5A, 0xCB, 0x10, 0xFB, 0x70, 0x76, 0x54, 0xA8, 0x6C, 0xBA, 0x66, 0xF3, 0xF2, 0xD9, 0x59, 0x36,
    0xE8, 0x3A, 0x4D, 0xC0, 0xBE, 0xDE, 0x2F, 0x77, 0xB4, 0xD6, 0x31, 0x74, 0x3E, 0xAE, 0x3C, 0xA9,
    0x05, 0x7F, 0x69, 0x61, 0x0B, 0xF1, 0xE2, 0xA3, 0xA1, 0x8B, 0x03, 0xC6, 0xF8, 0x32, 0x58, 0xF6,
    0xAD, 0x64, 0xC7, 0x63, 0x26, 0xE7, 0xD0, 0x67, 0x4E, 0x2E, 0x20, 0x8A, 0x06, 0xB0, 0xE9, 0xFD,
    0x6B, 0x43, 0xDF, 0x53, 0x51, 0xFC, 0x2A, 0x57, 0xA4, 0x42, 0x7C, 0x60, 0x28, 0x19, 0xDB, 0x0A,
    0x24, 0x9E, 0xF7, 0x82, 0x3B, 0xF5, 0x25, 0x37, 0xB5, 0x96, 0xCA, 0x94, 0x6A, 0x95, 0xA7, 0x41,
    0xCE, 0xD4, 0x73, 0xEE, 0xB7, 0xE3, 0x98, 0xC4, 0xFF, 0xBC, 0x5B, 0x49, 0x90, 0xB3, 0x1A, 0xEA,
    0x8C, 0xC9, 0x18, 0x9C, 0x7B, 0x7D, 0x79, 0xD3, 0x86, 0xDC, 0x00, 0x0E, 0x93, 0x9F, 0x71, 0x9D,
    0xD1, 0x48, 0x16, 0x47, 0x68, 0xEF, 0xB8, 0x7E, 0x27, 0x3F, 0xFA, 0xB1, 0x04, 0x50, 0x3D, 0xD2,
    0x5D, 0xAB, 0xDA, 0x8D, 0x38, 0x78, 0x12, 0x84, 0xA6, 0x17, 0x29, 0xC1, 0x89, 0xD5, 0x34, 0xC3,
    0x33, 0xBB, 0xE6, 0xBF, 0x87, 0xD7, 0x4B, 0x52, 0xCC, 0x91, 0x7A, 0x21, 0xC8, 0xF4, 0x80, 0xE5,
    0x56, 0xA0, 0xAF, 0x97, 0x81, 0xBD, 0x39, 0xC5, 0xFE, 0x2D, 0xB2, 0x6E, 0x99, 0x02, 0x35, 0x62,
    0xE4, 0x15, 0x46, 0x85, 0xE0, 0xCF, 0xC2, 0x55, 0x30, 0x5E, 0x8F, 0x0D, 0x13, 0x1E, 0x83, 0xA5,
    0x14, 0x45, 0x2C, 0x2B, 0xCD, 0x75, 0x4F, 0x72, 0x4C, 0x1D, 0xAA, 0x23, 0x65, 0x5F, 0xD8, 0x88,
};

inline constexpr std::string_view kTestId = "0123456789ABCDEF0123456789ABCDEF";

// A UTF-8 text as the file stores it: Windows-1251, then the pinned substitution.
inline std::string Stored(std::string_view utf8) {
  std::string bytes = ToCodePage(utf8);
  for (char& c : bytes) c = static_cast<char>(kPinnedScramble[static_cast<uint8_t>(c)]);
  return bytes;
}

// Appends the fields of a game file one by one.
class GameBytes {
 public:
  GameBytes& Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
  }
  GameBytes& U8(uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
  }
  GameBytes& U16(uint16_t value) {
    return U8(static_cast<uint8_t>(value)).U8(static_cast<uint8_t>(value >> 8));
  }
  GameBytes& I32(int32_t value) {
    const auto raw = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(raw >> (8 * i)));
    return *this;
  }
  GameBytes& F32(float value) {
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return I32(static_cast<int32_t>(raw));
  }
  // Format text, zero byte, version, time, identifier padded to 32 with spaces.
  GameBytes& Header(float time = 2.5f, std::string_view id = kTestId, uint8_t version = 1) {
    Raw("2008 Quarn ZUNTA Data File").U8(0).U8(version).F32(time);
    std::string padded(id);
    padded.resize(32, ' ');
    return Raw(padded);
  }
  GameBytes& Descriptor(uint16_t tag, int32_t count, int32_t lower = 0, uint16_t dims = 1) {
    return U16(tag).U16(dims).I32(count).I32(lower);
  }
  // One element of an array of texts: length and stored bytes.
  GameBytes& Element(std::string_view utf8) {
    const std::string stored = Stored(utf8);
    return U16(static_cast<uint16_t>(stored.size())).Raw(stored);
  }
  GameBytes& TextArray(const std::vector<std::string>& utf8) {
    Descriptor(0x2008, static_cast<int32_t>(utf8.size()));
    for (const auto& text : utf8) Element(text);
    return *this;
  }
  // An array of variants; nullopt is an empty element (tag 0 and nothing after it).
  GameBytes& VariantArray(const std::vector<std::optional<std::string>>& utf8) {
    Descriptor(0x200C, static_cast<int32_t>(utf8.size()));
    for (const auto& text : utf8) {
      if (text) {
        U16(0x0008).Element(*text);
      } else {
        U16(0x0000);
      }
    }
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The ten texts of an ordinary game: index 0 empty, then the credits, question, subtitle and font.
inline std::vector<std::string> TenTexts(std::string_view subtitle) {
  return {"",      "Автор", "Звук", "Консультант", "Заголовок", "Вопрос?", std::string(subtitle),
          "Arial", "14",    "204"};
}

// A whole game file with the given subtitle, identifier and tasks (task 0 is written empty).
inline std::string GameFile(std::string_view subtitle, std::string_view id,
                            const std::vector<std::string>& tasks) {
  std::vector<std::string> withSlot = {""};
  withSlot.insert(withSlot.end(), tasks.begin(), tasks.end());
  return GameBytes().Header(2.5f, id).TextArray(TenTexts(subtitle)).TextArray(withSlot).Bytes();
}

// A game folder Data/<name>/index.vlk holding such a file.
inline void WriteGameFolder(const TempDir& dir, std::string_view name, std::string_view subtitle,
                            std::string_view id = kTestId,
                            const std::vector<std::string>& tasks = {"a\r\nb"}) {
  const auto folder = dir / name;
  std::filesystem::create_directories(folder);
  WriteFileBytes(folder / "index.vlk", GameFile(subtitle, id, tasks));
}

}  // namespace zunta::testing
