#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zunta::testing {

// A fresh folder below the system's temporary folder, removed with everything in it when the
// object goes. Tests work in such folders only, never in a real program folder.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Path() with a trailing separator, as the program's folder texts have it.
  std::string Folder() const;
  // The path of a name (UTF-8, a relative path too) in the folder.
  std::filesystem::path operator/(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Whole-file helpers for fixtures. A file named by a text (UTF-8, as the program's functions
// give paths) is found through PathOf, never through a path made from a char string.
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);
void WriteFileBytes(const std::string& file, std::string_view bytes);
std::string ReadFileBytes(const std::filesystem::path& file);
std::string ReadFileBytes(const std::string& file);

// Result of running a program: exit code and everything it printed.
struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program with arguments (no shell) and collects its output. `environment` changes the
// program's environment: "NAME=value" sets a variable, "NAME" alone takes it away (on POSIX
// systems; Windows runs the program with the test's own environment).
ProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input = {},
                         const std::vector<std::string>& environment = {});

// The environment of a program whose English words a test reads, whatever the machine's locale.
inline const std::vector<std::string> kEnglishLocale = {"LC_ALL=C.UTF-8", "LANGUAGE"};

}  // namespace zunta::testing
