#include "core/files/whole_file.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>

#if defined(_WIN32)
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zunta {

namespace {

// A name for the temporary file beside target, hidden and unlikely to meet another writer's.
std::string TemporaryName(const std::string& target) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string suffix = ".tmp";
  for (int i = 0; i < 4; ++i) {
    const uint32_t bits = random();
    for (int shift = 0; shift < 32; shift += 4) suffix.push_back(kDigits[(bits >> shift) & 0xF]);
  }
  const size_t slash = target.find_last_of("/\\");
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, nameAt) + "." + target.substr(nameAt) + suffix;
}

}  // namespace

#if defined(_WIN32)

namespace {

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path, size_t maxBytes) {
  WholeFile result;
  std::error_code ec;
  const std::filesystem::path file = PathOf(path);
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return result;
  result.Status = WholeFileStatus::Unreadable;
  if (!std::filesystem::is_regular_file(status)) return result;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > maxBytes) return result;
  std::ifstream in(file, std::ios::binary);
  if (!in) return result;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<size_t>(in.gcount()) != bytes.size()) return result;
  result.Status = WholeFileStatus::Ok;
  result.Bytes = std::move(bytes);
  return result;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target = PathOf(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return false;
  }
  const std::filesystem::path temporary = PathOf(TemporaryName(path));
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  size_t written = 0;
  while (ok && written < bytes.size()) {
    DWORD chunk = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, 1u << 20));
    ok = WriteFile(handle, bytes.data() + written, wanted, &chunk, nullptr) != 0 && chunk > 0;
    written += chunk;
  }
  ok = ok && FlushFileBuffers(handle) != 0;
  ok = CloseHandle(handle) != 0 && ok;
  ok = ok && SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
  ok = ok && MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

#else

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and tells whether the last writes reached the file.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a write really replaces: the target of a symbolic link, else path itself.
bool ResolveTarget(const std::string& path, std::string& target) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    target = path;
    return true;
  }
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return false;
  target = real;
  std::free(real);
  return true;
}

std::string FolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path, size_t maxBytes) {
  WholeFile result;
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno != ENOENT && errno != ENOTDIR) result.Status = WholeFileStatus::Unreadable;
    return result;
  }
  result.Status = WholeFileStatus::Unreadable;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return result;
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) return result;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  std::array<char, 64 * 1024> chunk{};
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return result;
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit holds all the same.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) return result;
    bytes.append(chunk.data(), static_cast<size_t>(n));
  }
  result.Status = WholeFileStatus::Ok;
  result.Bytes = std::move(bytes);
  return result;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  std::string target;
  if (path.empty() || !ResolveTarget(path, target)) return false;

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return false;
    // Renaming over a file needs only the folder's rights; a file the user may not write must
    // stay as it is all the same.
    const Descriptor probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (probe.Get() < 0) return false;
  }

  std::string temporary;
  int raw = -1;
  for (int attempt = 0; attempt < 8 && raw < 0; ++attempt) {
    temporary = TemporaryName(target);
    // 0666 lets the user's umask decide for a new file, as for any file the user makes.
    raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) return false;
  }
  if (raw < 0) return false;
  Descriptor fd(raw);

  bool ok = WriteAll(fd.Get(), bytes);
  if (ok && exists) {
    // Keeps the owner when an administrator's run rewrites a user's file; others cannot and
    // need not.
    [[maybe_unused]] const int owned = ::fchown(fd.Get(), old.st_uid, old.st_gid);
    ok = ::fchmod(fd.Get(), old.st_mode & 07777) == 0;
  }
  ok = ok && ::fsync(fd.Get()) == 0;
  ok = fd.Close() && ok;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder; when that fails the new file is in place
  // all the same.
  const Descriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
  return true;
}

#endif

}  // namespace zunta
