#include "core/game/game_file_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "core/game/game_file_format.h"
#include "core/text/code_page.h"
#include "core/text/little_endian.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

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

std::string TemporaryNameBeside(const std::filesystem::path& target) {
  std::random_device random;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08X", static_cast<unsigned>(random()));
  return "." + target.filename().string() + "." + suffix + ".tmp";
}

enum class WriteResult { NotCreated, Failed, Written };

WriteResult WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
  // "x": never open a file that is there already; the name is fresh, so that means a clash.
  std::FILE* file = std::fopen(path.string().c_str(), "wbx");
  if (file == nullptr) return WriteResult::NotCreated;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
#if !defined(_WIN32)
  ok = fsync(fileno(file)) == 0 && ok;
#endif
  ok = std::fclose(file) == 0 && ok;
  return ok ? WriteResult::Written : WriteResult::Failed;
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
  Append(out, Time5);
  std::string id = ToCodePage(Id);
  id.resize(kGameIdSize, ' ');
  out.append(id);
  AppendArray(out, StoredTexts);
  AppendArray(out, StoredTasks);
  return out;
}

bool ReplaceFileWith(const std::string& Path, std::string_view Bytes) {
  namespace fs = std::filesystem;
  const fs::path target(Path);
  if (target.filename().empty()) return false;
  const fs::path temporary = target.parent_path() / TemporaryNameBeside(target);
  const WriteResult written = WriteNewFile(temporary, Bytes);
  if (written != WriteResult::Written) {
    std::error_code ignored;
    if (written == WriteResult::Failed) fs::remove(temporary, ignored);
    return false;
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace zunta
