#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Faults of a disk quota and of a network file system that the tests inject; Windows's C runtime
// names neither, so they take the numbers Linux gives them.
#if !defined(EDQUOT)
#define EDQUOT 122
#endif
#if !defined(ESTALE)
#define ESTALE 116
#endif

namespace zunta::testing {

// What tests ask of the system that POSIX and Windows answer differently.

// Makes a named pipe at `path`, as a path that names no regular file; false where the system has
// none in its folders (Windows).
bool MakeNamedPipe(const std::filesystem::path& path);

// Makes an entry that folder listings leave out as a system entry: a named pipe, or on Windows
// a file with the system attribute. False when it could not be made.
bool MakeSystemEntry(const std::filesystem::path& path);

// True when the tests run as root (never on Windows).
bool RunsAsRoot();

// Sets an environment variable of this process, or removes it for nullopt.
void SetEnvironmentVariable(const char* name, const std::optional<std::string>& value);

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A number that tells one file from another on its file system (the inode, or Windows's file
// index): a file replaced by another under its name has a new one. 0 when the file cannot be
// looked at.
uint64_t FileIdentity(const std::filesystem::path& file);

}  // namespace zunta::testing
