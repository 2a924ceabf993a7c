#include "core/game/game_file_writer.h"

#include <cstdint>
#include <cstring>

#include "core/game/game_file_format.h"
#include "core/text/code_page.h"

namespace zunta {

namespace {

void AppendU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void AppendU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendArray(std::string& out, const std::vector<std::string>& elements) {
  AppendU16(out, kArrayOfTexts);
  AppendU16(out, 1);
  AppendU32(out, static_cast<uint32_t>(elements.size()));
  AppendU32(out, 0);
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string_view text = i == 0 ? std::string_view() : std::string_view(elements[i]);
    AppendU16(out, static_cast<uint16_t>(text.size()));
    out.append(text);
  }
}

}  // namespace

std::string BuildGameFile(float Time5, std::string_view Id,
                          const std::vector<std::string>& StoredTexts,
                          const std::vector<std::string>& StoredTasks) {
  std::string out;
  size_t size = kGameHeaderSize + 2 * 12;
  for (const auto& text : StoredTexts) size += 2 + text.size();
  for (const auto& task : StoredTasks) size += 2 + task.size();
  out.reserve(size);

  out.append(kGameFormatText);
  out.push_back(static_cast<char>(kGameFileVersion));
  uint32_t timeBits = 0;
  std::memcpy(&timeBits, &Time5, sizeof timeBits);
  AppendU32(out, timeBits);
  std::string id = ToCodePage(Id);
  id.resize(kGameIdSize, ' ');
  out.append(id);
  AppendArray(out, StoredTexts);
  AppendArray(out, StoredTasks);
  return out;
}

}  // namespace zunta
