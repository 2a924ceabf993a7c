/*
 * Gives the tests one set of calls for special file entries, user rights, environment variables
 * and file identity, with one body for Windows and one for POSIX. ScopedEnv is built on
 * SetEnvironmentVariable and so needs no system branch of its own.
 */
#include "system_support.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zunta::testing {

#if defined(_WIN32)

bool MakeNamedPipe(const std::filesystem::path&) {
  return false;
}

bool MakeSystemEntry(const std::filesystem::path& path) {
  // CREATE_NEW fails on a path that exists already, as mkfifo does, so an existing file is left as
  // it was.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_SYSTEM, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool RunsAsRoot() {
  return false;
}

void SetEnvironmentVariable(const char* name, const std::optional<std::string>& value) {
  // An empty value removes the variable, as the C runtime has it on Windows.
  _putenv_s(name, value ? value->c_str() : "");
}

uint64_t FileIdentity(const std::filesystem::path& file) {
  // Access 0 asks for the file's attributes alone, not its contents, and
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well.
  const HANDLE handle =
      CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(handle, &information) != 0;
  CloseHandle(handle);
  if (!known) return 0;
  // The two 32-bit halves make one number: high 1 and low 2 give 0x100000002.
  return (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
}

#else

bool MakeNamedPipe(const std::filesystem::path& path) {
  return mkfifo(path.c_str(), 0600) == 0;
}

bool MakeSystemEntry(const std::filesystem::path& path) {
  return MakeNamedPipe(path);
}

bool RunsAsRoot() {
  return geteuid() == 0;
}

void SetEnvironmentVariable(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

uint64_t FileIdentity(const std::filesystem::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_ino) : 0;
}

#endif

// name_ keeps the caller's pointer and no copy, so the text must outlive the object, as a literal
// does.
ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
  // The old value is copied before the change, which may invalidate what getenv returned. A
  // variable that was not set leaves old_ as nullopt, and the destructor then removes it again.
  if (const char* old = std::getenv(name)) old_ = old;
  SetEnvironmentVariable(name, value);
}

ScopedEnv::~ScopedEnv() {
  SetEnvironmentVariable(name_, old_);
}

}  // namespace zunta::testing
