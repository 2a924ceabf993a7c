/*
 * Finds where the running program lies and how many twips a screen pixel spans. ProbeEnvironment
 * joins the two: ProgramFolder asks the system for the executable's path, FolderOfExecutable cuts
 * it down to the folder, and the caller's dots per inch pass through TwipsPerPixel once per axis.
 * A path the system does not give ends as an empty folder, not as an error.
 */
#include "core/app/environment.h"

#include <cmath>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>

#include <vector>

#include "core/text/utf16.h"
#else
#include <filesystem>
#endif

#include "core/files/folder_path.h"
#include "core/files/program_files.h"

namespace zunta {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kStandardDotsPerInch = 96;

bool IsSeparator(char c) {
#if defined(_WIN32)
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

}  // namespace

float TwipsPerPixel(double dotsPerInch) {
  // NaN <= 0 is false, so isfinite has to catch NaN; 0, -96 and infinity end at 15 twips as well.
  if (!std::isfinite(dotsPerInch) || dotsPerInch <= 0) dotsPerInch = kStandardDotsPerInch;
  return static_cast<float>(kTwipsPerInch / dotsPerInch);
}

std::string FolderOfExecutable(std::string_view executablePath) {
#if defined(_WIN32)
  const size_t separator = executablePath.find_last_of("\\/");
#else
  const size_t separator = executablePath.rfind('/');
#endif
  if (separator == std::string_view::npos) return {};
  std::string folder(executablePath.substr(0, separator + 1));
  // "/opt//zunta" still ends in one separator.
  while (folder.size() > 1 && IsSeparator(folder[folder.size() - 2])) folder.pop_back();
  return folder;
}

#if defined(_WIN32)

std::string ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A truncated path reports the whole buffer size, so only a smaller length means a complete
    // one.
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    // Doubling from 260 reaches 33280, the last size tried.
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
  return FolderOfExecutable(FromUtf16(std::wstring_view(buffer.data(), buffer.size())));
}

#else

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return FolderOfExecutable(executable.string());
}

#endif

Environment ProbeEnvironment(double dotsPerInchX, double dotsPerInchY) {
  Environment environment;
  environment.AppFolder = ProgramFolder();
  // Without this test an unknown program folder would give a relative "Data/", looked up in the
  // working directory.
  if (!environment.AppFolder.empty()) {
    environment.DataFolder =
        environment.AppFolder + std::string(kDataFolderName) + kFolderSeparator;
  }
  environment.TwipsPerPixelX = TwipsPerPixel(dotsPerInchX);
  environment.TwipsPerPixelY = TwipsPerPixel(dotsPerInchY);
  return environment;
}

}  // namespace zunta
