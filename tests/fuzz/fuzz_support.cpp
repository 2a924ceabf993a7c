/*
 * Shared helpers of the fuzz targets: emptying the folder, writing and reading whole files, a
 * short lock wait, and a failure that prints its reason and aborts.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "fuzz_targets.h"

namespace zunta::fuzz {

void FuzzFailure(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::abort();
}

void StartAfresh(const std::string& folder) {
  std::error_code ec;
  // With ec, a folder that cannot be opened gives no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

LockWait BriefLockWait() {
  LockWait wait;
  wait.limit = std::chrono::seconds(2);
  return wait;
}

void WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after the close, which flushes the buffer, so a write that fails only then is caught
  // too.
  if (!out) FuzzFailure("fuzz", "cannot write " + path);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zunta::fuzz
