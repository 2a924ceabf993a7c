// The file layer on POSIX systems: open with open-file-description locks (fcntl F_OFD_SETLK).
#include "core/files/platform_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zunta {

namespace {

int LastError() {
  return errno != 0 ? errno : EIO;
}

// Takes the whole-file lock of `mode` without waiting. A lock held elsewhere gives EAGAIN, as
// fcntl may answer EACCES for it, which would read as a denied access; other errors (ENOLCK of a
// server without a lock manager, EINVAL of a file system without such locks) are passed on.
int Lock(int fd, OpenMode mode) {
  if (mode == OpenMode::kReadUnlocked || mode == OpenMode::kWriteUnlocked) return 0;
#ifdef F_OFD_SETLK
  struct flock lock {};
  lock.l_type = mode == OpenMode::kWriteExclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno == EAGAIN || errno == EACCES) return EAGAIN;
    if (errno != EINTR) return LastError();
  }
  return 0;
#else
  // Without open-file-description locks, flock has the same per-open-file meaning.
  const int how = (mode == OpenMode::kWriteExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  while (flock(fd, how) != 0) {
    if (errno == EWOULDBLOCK) return EAGAIN;
    if (errno != EINTR) return LastError();
  }
  return 0;
#endif
}

class PosixStoreFile final : public StoreFile {
 public:
  explicit PosixStoreFile(int fd) : fd_(fd) {}
  ~PosixStoreFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixStoreFile(const PosixStoreFile&) = delete;
  PosixStoreFile& operator=(const PosixStoreFile&) = delete;

  int Size(uint64_t& size) override {
    struct stat status {};
    if (fstat(fd_, &status) != 0) return LastError();
    size = static_cast<uint64_t>(status.st_size);
    return 0;
  }

  int ReadAt(uint64_t offset, char* data, size_t size, size_t& done) override {
    done = 0;
    while (done < size) {
      const ssize_t got = pread(fd_, data + done, size - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      if (got == 0) return 0;
      done += static_cast<size_t>(got);
    }
    return 0;
  }

  int WriteAt(uint64_t offset, std::string_view bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put =
          pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      done += static_cast<size_t>(put);
    }
    return 0;
  }

  int Truncate(uint64_t size) override {
    while (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      if (errno != EINTR) return LastError();
    }
    return 0;
  }

  int Flush() override {
#if defined(__APPLE__)
    return fsync(fd_) == 0 ? 0 : LastError();
#else
    return fdatasync(fd_) == 0 ? 0 : LastError();
#endif
  }

  int CopyRights(const FileFacts& facts) override {
    // Keeps the owner when an administrator's run rewrites a user's file; others cannot and
    // need not.
    [[maybe_unused]] const int owned =
        fchown(fd_, static_cast<uid_t>(facts.owner), static_cast<gid_t>(facts.group));
    return fchmod(fd_, static_cast<mode_t>(facts.mode & 07777)) == 0 ? 0 : LastError();
  }

  int Close() override {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : LastError();
  }

 private:
  int fd_;
};

class PosixFileSystem final : public FileSystem {
 public:
  OpenResult Open(const std::string& path, OpenMode mode) override {
    const bool writes = mode == OpenMode::kWriteExclusive || mode == OpenMode::kWriteUnlocked;
    const int access = writes ? O_RDWR : O_RDONLY;
    // O_NONBLOCK keeps a pipe or device at the path from blocking the open; files ignore it.
    return OpenWith(path, access | O_NONBLOCK | O_CLOEXEC, mode);
  }

  OpenResult CreateNew(const std::string& path) override {
    return OpenWith(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, OpenMode::kWriteExclusive);
  }

  int Publish(const std::string& from, const std::string& to) override {
    const int error = link(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
    unlink(from.c_str());
    // A new name lasts a crash only once its folder is on the device too; a failure here loses
    // nothing that a later start cannot create again.
    if (error == 0) SyncFolder(to);
    return error;
  }

  int Remove(const std::string& path) override {
    if (unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
    return LastError();
  }

  int SyncFolder(const std::string& path) override {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    int error = 0;
    if (fsync(fd) != 0) {
      error = LastError();
      // Some network file systems cannot flush a folder; they write its entries through anyway.
      if (error == EINVAL || error == ENOTSUP || error == EROFS) error = 0;
    }
    ::close(fd);
    return error;
  }

  int Inspect(const std::string& path, FileFacts& facts) override {
    facts = FileFacts{};
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return IsNotFound(errno) ? 0 : LastError();
    facts.kind = KindOf(status.st_mode);
    facts.size = static_cast<uint64_t>(status.st_size);
    facts.mode = static_cast<uint32_t>(status.st_mode & 07777);
    facts.owner = static_cast<uint32_t>(status.st_uid);
    facts.group = static_cast<uint32_t>(status.st_gid);
    return 0;
  }

  int ResolveLinks(const std::string& path, std::string& target) override {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      target = path;
      return 0;
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return LastError();
    target = real;
    std::free(real);
    return 0;
  }

  int Replace(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
  }

  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) override {
    entries.clear();
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return LastError();
    const int folderFd = ::dirfd(folder);
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(folder);
      if (entry == nullptr) break;
      const std::string_view name(entry->d_name);
      if (name == "." || name == "..") continue;
      entries.push_back({std::string(name), KindOfEntry(folderFd, *entry)});
    }
    const int error = errno;
    ::closedir(folder);
    return error;
  }

  int CreateFolders(const std::string& path) override {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path), error);
    return error ? error.value() : 0;
  }

 private:
  // A file made in a folder that the group (or everyone) may write gets the same rights, and
  // the folder's group when the folder is set-group-ID: so a store, its journal and the
  // temporary name it is made under can be written by every user who may write the folder,
  // whatever the creator's umask. Others get no more than the group in a sticky folder (such as
  // /tmp): there every user may make files, but the folder's owner did not mean them all to be
  // shared. A failure here leaves the file as the umask made it.
  static void ShareAsFolder(int fd, const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    struct stat folder {};
    struct stat file {};
    if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0 || fstat(fd, &file) != 0) {
      return;
    }
    mode_t mode = file.st_mode & 07777;
    if ((folder.st_mode & S_IWGRP) != 0) mode |= S_IRGRP | S_IWGRP;
    if ((folder.st_mode & S_IWOTH) != 0 && (folder.st_mode & S_ISVTX) == 0) {
      mode |= S_IROTH | S_IWOTH;
    }
    if ((folder.st_mode & S_ISGID) != 0 && file.st_gid != folder.st_gid) {
      [[maybe_unused]] const int regrouped = fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
    }
    if (mode != (file.st_mode & 07777)) {
      [[maybe_unused]] const int granted = fchmod(fd, mode);
    }
  }

  static EntryKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::kFile;
    if (S_ISDIR(mode)) return EntryKind::kFolder;
    return EntryKind::kOther;
  }

  // The listing's own type where it gives one; a link or an unknown type asks the target.
  static EntryKind KindOfEntry(int folderFd, const dirent& entry) {
#ifdef DT_UNKNOWN
    if (entry.d_type == DT_REG) return EntryKind::kFile;
    if (entry.d_type == DT_DIR) return EntryKind::kFolder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return EntryKind::kOther;
#endif
    struct stat status {};
    if (::fstatat(folderFd, entry.d_name, &status, 0) != 0) return EntryKind::kOther;
    return KindOf(status.st_mode);
  }

  // A failure of the open itself concerns the path: EACCES there is a denial, never a lock. It
  // answers EAGAIN only for a lease that another program (a file server) holds, which clears as
  // a lock does.
  static OpenResult OpenWith(const std::string& path, int flags, OpenMode mode) {
    int fd = -1;
    while ((fd = ::open(path.c_str(), flags, 0666)) < 0) {
      if (errno != EINTR) return {nullptr, LastError()};
    }
    auto file = std::make_unique<PosixStoreFile>(fd);
    struct stat status {};
    if (fstat(fd, &status) != 0) return {nullptr, LastError()};
    if (!S_ISREG(status.st_mode)) return {nullptr, S_ISDIR(status.st_mode) ? EISDIR : EINVAL};
    if (const int error = Lock(fd, mode); error != 0) return {nullptr, error};
    if ((flags & O_CREAT) != 0) ShareAsFolder(fd, path);
    return {std::move(file), 0};
  }
};

}  // namespace

std::unique_ptr<FileSystem> NewPlatformFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

}  // namespace zunta
