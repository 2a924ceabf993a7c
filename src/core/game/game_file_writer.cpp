/*
 * Builds a game file in memory as one byte string: the header, then the texts and the tasks, each
 * list written by one helper as an array header followed by elements that carry their length in
 * front.
 */
#include "core/game/game_file_writer.h"

#include <cstdint>
#include <cstring>

#include "core/game/game_file_format.h"
#include "core/text/code_page.h"
#include "core/text/little_endian.h"

namespace zunta {

namespace {

using little_endian::Append;

void AppendArray(std::string& out, const std::vector<std::string>& elements) {
  Append(out, kArrayOfTexts);
  Append(out, uint16_t{1});
  Append(out, static_cast<uint32_t>(elements.size()));
  Append(out, uint32_t{0});
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string_view text = i == 0 ? std::string_view() : std::string_view(elements[i]);
    Append(out, static_cast<uint16_t>(text.size()));
    out.append(text);
  }
}

}  // namespace

std::string BuildGameFile(float Time5, std::string_view Id,
                          const std::vector<std::string>& StoredTexts,
                          const std::vector<std::string>& StoredTasks) {
  std::string out;
  // An array header takes 2 + 2 + 4 + 4 = 12 bytes, an element two bytes of length and its text.
  // Element 0 is counted in full though written empty, so the sum can be slightly high.
  size_t size = kGameHeaderSize + 2 * 12;
  for (const auto& text : StoredTexts) size += 2 + text.size();
  for (const auto& task : StoredTasks) size += 2 + task.size();
  out.reserve(size);

  out.append(kGameFormatText);
  out.push_back(static_cast<char>(kGameFileVersion));
  Append(out, Time5);
  std::string id = ToCodePage(Id);
  id.resize(kGameIdSize, ' ');
  out.append(id);
  AppendArray(out, StoredTexts);
  AppendArray(out, StoredTasks);
  return out;
}

}  // namespace zunta
