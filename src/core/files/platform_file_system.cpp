/*
 * Gives the stores their file access on two platforms, with Win32 handles or POSIX descriptors
 * behind the same two interfaces. A successful open yields a file object that owns its handle, and
 * a lock taken with it lasts until that handle is closed. Reads and writes name their offset, so
 * no file position is shared between calls. Failures travel as <cerrno> numbers with 0 for
 * success, which lets callers use IsNotFound and IsLockConflict alike on both platforms. Publish
 * and Replace work on names and expect the file to be closed first.
 */
#include "core/files/platform_file_system.h"

#include <cerrno>
#include <string_view>

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#endif

namespace zunta {

bool IsNotFound(int error) {
  // ENOTDIR comes up when a parent in the path is a plain file, so nothing can exist below it.
  return error == ENOENT || error == ENOTDIR;
}

bool IsLockConflict(int error) {
  // One number is enough because ErrnoOf and Lock both turn their platform's answers for a held
  // lock into EAGAIN.
  return error == EAGAIN;
}

namespace {

#ifdef _WIN32

// The stores speak <cerrno> numbers on every platform.
int ErrnoOf(DWORD error) {
  // The grouping steers the callers: ENOENT makes Remove and Inspect report success, so a drive or
  // share that is not there counts as a missing file, and EAGAIN marks the failure that waiting
  // can clear.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EAGAIN;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return EINVAL;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    // No input maps to 0, so a failure cannot pass for success even if the system left no error
    // number.
    default:
      return EIO;
  }
}

// Converts in two passes: the first call has no buffer and only measures, the second fills. The
// source length is passed, so the result counts no terminator; "é" is two bytes here and one unit
// there. Empty text returns early because the system call rejects a length of 0.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// The way back from Wide, for the names in a folder listing, with the same two passes and the same
// early return.
std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

OVERLAPPED At(uint64_t offset) {
  // Splits the offset into two 32-bit halves: 0x100000002 becomes OffsetHigh 1 and Offset 2. The
  // handles are opened for synchronous use, where ReadFile and WriteFile still start at the
  // position given here.
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

// Sole owner of its handle, hence no copies: a second owner would close it twice. The sharing mode
// chosen at the open holds as long as the handle, so closing or destroying the object also lets
// other opens in.
class WindowsStoreFile final : public StoreFile {
 public:
  explicit WindowsStoreFile(HANDLE handle) : handle_(handle) {}
  ~WindowsStoreFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  WindowsStoreFile(const WindowsStoreFile&) = delete;
  WindowsStoreFile& operator=(const WindowsStoreFile&) = delete;

  int Size(uint64_t& size) override {
    LARGE_INTEGER value{};
    if (!GetFileSizeEx(handle_, &value)) return ErrnoOf(GetLastError());
    size = static_cast<uint64_t>(value.QuadPart);
    return 0;
  }

  // Reads until `size` bytes are there or the file ends. A short read is a success, so the caller
  // has to compare `done` with `size`; after an error `done` still tells how much arrived.
  int ReadAt(uint64_t offset, char* data, size_t size, size_t& done) override {
    done = 0;
    while (done < size) {
      OVERLAPPED where = At(offset + done);
      // The system call counts in 32 bits, so a large request goes in pieces of at most 1 GiB; 2.5
      // GiB needs at least three rounds.
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
      DWORD got = 0;
      if (!ReadFile(handle_, data + done, chunk, &got, &where)) {
        const DWORD error = GetLastError();
        if (error == ERROR_HANDLE_EOF) return 0;
        return ErrnoOf(error);
      }
      if (got == 0) return 0;
      done += got;
    }
    return 0;
  }

  // Not all or nothing: an error midway leaves the pieces already written in the file, and the
  // caller learns only the error.
  int WriteAt(uint64_t offset, std::string_view bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      OVERLAPPED where = At(offset + done);
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
      DWORD put = 0;
      if (!WriteFile(handle_, bytes.data() + done, chunk, &put, &where)) {
        return ErrnoOf(GetLastError());
      }
      done += put;
    }
    return 0;
  }

  // Despite the name it sets the end either way: a size beyond the present end makes the file
  // longer.
  int Truncate(uint64_t size) override {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end)) {
      return ErrnoOf(GetLastError());
    }
    return 0;
  }

  int Flush() override { return FlushFileBuffers(handle_) ? 0 : ErrnoOf(GetLastError()); }

  // A replacing file inherits the folder's access rules; there are no mode bits to copy.
  int CopyRights(const FileFacts&) override { return 0; }

  int Close() override {
    const HANDLE handle = handle_;
    // Cleared before the close so that the destructor leaves the handle alone, even when the close
    // reports an error. The destructor has no way to pass such an error on.
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) ? 0 : ErrnoOf(GetLastError());
  }

 private:
  HANDLE handle_;
};

class WindowsFileSystem final : public FileSystem {
 public:
  OpenResult Open(const std::string& path, OpenMode mode) override {
    // Windows checks sharing in both directions: the new open must tolerate the present holders,
    // and they must tolerate it. An unlocked mode therefore grants others everything but is still
    // refused, with EAGAIN, while a kWriteExclusive holder has its share of 0.
    DWORD access = GENERIC_READ;
    DWORD share = FILE_SHARE_READ;
    if (mode == OpenMode::kWriteExclusive) {
      access = GENERIC_READ | GENERIC_WRITE;
      share = 0;
    } else if (mode == OpenMode::kReadUnlocked) {
      // Nor does it keep a writer from removing the file (a journal) while it reads.
      share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    } else if (mode == OpenMode::kWriteUnlocked) {
      access = GENERIC_READ | GENERIC_WRITE;
      share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    }
    return OpenWith(path, access, share, OPEN_EXISTING);
  }

  OpenResult CreateNew(const std::string& path) override {
    return OpenWith(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
  }

  int Publish(const std::string& from, const std::string& to) override {
    const std::wstring source = Wide(from);
    int error = 0;
    // Without MOVEFILE_REPLACE_EXISTING an existing `to` makes the move fail, which arrives as
    // EEXIST. The error is fetched before DeleteFileW, which may set another; after a successful
    // move the old name is gone already.
    if (!MoveFileExW(source.c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
      error = ErrnoOf(GetLastError());
      DeleteFileW(source.c_str());
    }
    return error;
  }

  int Remove(const std::string& path) override {
    if (DeleteFileW(Wide(path).c_str())) return 0;
    const int error = ErrnoOf(GetLastError());
    return error == ENOENT ? 0 : error;
  }

  // NTFS and SMB servers log their folder entries themselves; a folder has no flush of its own
  // here without backup rights.
  int SyncFolder(const std::string&) override { return 0; }

  int Inspect(const std::string& path, FileFacts& facts) override {
    // Reset first, so that a missing path reports kMissing and no facts of an earlier call
    // survive.
    facts = FileFacts{};
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
      const int error = ErrnoOf(GetLastError());
      return error == ENOENT ? 0 : error;
    }
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool device = (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
    facts.kind = folder ? EntryKind::kFolder : device ? EntryKind::kOther : EntryKind::kFile;
    // Widened before the shift, as a 32-bit value cannot be shifted by 32. High 1 and low 5 give
    // 4294967301.
    facts.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return 0;
  }

  int ResolveLinks(const std::string& path, std::string& target) override {
    target = path;
    return 0;
  }

  int Replace(const std::string& from, const std::string& to) override {
    // Unlike Publish this may overwrite `to`, and a failure leaves `from` in place for the caller
    // to deal with.
    const bool moved = MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    return moved ? 0 : ErrnoOf(GetLastError());
  }

  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) override {
    entries.clear();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(Wide(path + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
    do {
      const std::wstring name = found.cFileName;
      // In a do-while loop `continue` goes on to the condition, so the search still advances past
      // these two.
      if (name == L"." || name == L"..") continue;
      const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      const bool device = (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
      entries.push_back({Narrow(name), folder   ? EntryKind::kFolder
                                       : device ? EntryKind::kOther
                                                : EntryKind::kFile});
    } while (FindNextFileW(search, &found));
    // FindNextFileW returns false at the end as well as on failure, and only this number tells
    // them apart. It has to be read before FindClose can change it. After a failure the entries
    // found so far remain in the list.
    const DWORD error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : ErrnoOf(error);
  }

  int CreateFolders(const std::string& path) override {
    std::error_code error;
    // The u8string makes the path take the bytes as UTF-8; from a plain char string they would be
    // read in the system's code page.
    std::filesystem::create_directories(
        std::filesystem::path(std::u8string(path.begin(), path.end())), error);
    return error ? EIO : 0;
  }

 private:
  static OpenResult OpenWith(const std::string& path, DWORD access, DWORD share, DWORD how) {
    const std::wstring name = Wide(path);
    const HANDLE handle =
        CreateFileW(name.c_str(), access, share, nullptr, how, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      // Saved before GetFileAttributesW below, which may replace the last error.
      const DWORD error = GetLastError();
      // A folder cannot be opened as a file and answers a denial; say what it is instead.
      if (error == ERROR_ACCESS_DENIED) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
          return {nullptr, EISDIR};
        }
      }
      return {nullptr, ErrnoOf(error)};
    }
    // The object owns the handle from here on, so the early return below closes it.
    auto file = std::make_unique<WindowsStoreFile>(handle);
    // A device name (CON, a pipe) is no store file.
    if (GetFileType(handle) != FILE_TYPE_DISK) return {nullptr, EINVAL};
    return {std::move(file), 0};
  }
};

#else

int LastError() {
  // Call it directly after the failed call, before anything else can change errno. The fallback
  // keeps a failure from being reported as 0.
  return errno != 0 ? errno : EIO;
}

// Takes the whole-file lock of `mode` without waiting. A lock held elsewhere gives EAGAIN, as
// fcntl may answer EACCES for it, which would read as a denied access; other errors (ENOLCK of a
// server without a lock manager, EINVAL of a file system without such locks) are passed on.
int Lock(int fd, OpenMode mode) {
  // The POSIX locks are advisory, so an open that does not ask for one gets in even while another
  // holds the exclusive lock.
  if (mode == OpenMode::kReadUnlocked || mode == OpenMode::kWriteUnlocked) return 0;
#ifdef F_OFD_SETLK
  // Start 0 and length 0 cover the whole file, including bytes appended later; the braces also
  // clear l_pid, which must be 0 for this kind of lock. The lock belongs to the open file and not
  // to the process, so two opens within one program exclude each other too.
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

// Sole owner of its descriptor, with -1 for a file already closed. The lock taken by Lock goes
// when the descriptor is closed, so no unlock call is needed.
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
      // pread may deliver less than asked for without being at the end; only a result of 0 means
      // the end. A signal before any byte arrived just repeats the call.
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
      // A partial write continues where it stopped: if 4 of 10 bytes for offset 100 were taken,
      // the next round writes the other 6 at offset 104.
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
    // fdatasync also flushes the metadata needed to read the data back, such as a new size, and
    // may leave out the rest, such as time stamps.
    return fdatasync(fd_) == 0 ? 0 : LastError();
#endif
  }

  int CopyRights(const FileFacts& facts) override {
    // Keeps the owner when an administrator's run rewrites a user's file; others cannot and
    // need not.
    [[maybe_unused]] const int owned =
        fchown(fd_, static_cast<uid_t>(facts.owner), static_cast<gid_t>(facts.group));
    // Has to follow the change of owner, which can clear the set-user and set-group bits. Only
    // this step decides the result.
    return fchmod(fd_, static_cast<mode_t>(facts.mode & 07777)) == 0 ? 0 : LastError();
  }

  int Close() override {
    const int fd = fd_;
    // Given up before the close and never tried again: once closed, the number may belong to a
    // file another thread has just opened.
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : LastError();
  }

 private:
  int fd_;
};

class PosixFileSystem final : public FileSystem {
 public:
  OpenResult Open(const std::string& path, OpenMode mode) override {
    // An exclusive lock needs a descriptor open for writing and a shared one needs it open for
    // reading, so the access has to fit what Lock asks for.
    const bool writes = mode == OpenMode::kWriteExclusive || mode == OpenMode::kWriteUnlocked;
    const int access = writes ? O_RDWR : O_RDONLY;
    // O_NONBLOCK keeps a pipe or device at the path from blocking the open; files ignore it.
    return OpenWith(path, access | O_NONBLOCK | O_CLOEXEC, mode);
  }

  OpenResult CreateNew(const std::string& path) override {
    // O_EXCL makes the test for the name and its creation one step, so of two programs creating
    // the same file only one succeeds.
    return OpenWith(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, OpenMode::kWriteExclusive);
  }

  int Publish(const std::string& from, const std::string& to) override {
    // link refuses an existing `to` with EEXIST, where rename would silently replace it. Until the
    // unlink both names lead to the same complete file. The error is taken first because unlink
    // may change errno.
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
    // A bare name such as "a.dat" has no parent part, so its folder is the current one; "/x/a.dat"
    // gives "/x".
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
    // stat follows links, so a link whose target is gone counts as missing here.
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
    // Resolves only when the last part of the path is itself a link, since a rename onto a link
    // would replace the link and not its target. A path that lstat cannot examine is returned
    // unchanged, leaving the error to the call that uses it. A dangling link fails in realpath.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      target = path;
      return 0;
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return LastError();
    target = real;
    // With a null buffer realpath allocates the result by malloc, so it goes back through free.
    std::free(real);
    return 0;
  }

  int Replace(const std::string& from, const std::string& to) override {
    // rename works only within one file system, so `from` has to be on the same one as `to`.
    // Unlike Publish this does not flush the folder; a caller that needs the new name to outlast a
    // power cut calls SyncFolder afterwards.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
  }

  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) override {
    entries.clear();
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return LastError();
    const int folderFd = ::dirfd(folder);
    for (;;) {
      // readdir returns null both at the end and on failure, and only errno tells which. It is
      // cleared in every round because the work on the previous entry may have left a number
      // there.
      errno = 0;
      const dirent* entry = ::readdir(folder);
      if (entry == nullptr) break;
      const std::string_view name(entry->d_name);
      if (name == "." || name == "..") continue;
      entries.push_back({std::string(name), KindOfEntry(folderFd, *entry)});
    }
    // Still 0 after a normal end; saved before closedir can change it. On failure the entries read
    // so far stay in the list.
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
    // Looks the name up relative to the open folder, so it works without the folder's path. The
    // flags of 0 follow links, and a dangling link fails here and becomes kOther.
    if (::fstatat(folderFd, entry.d_name, &status, 0) != 0) return EntryKind::kOther;
    return KindOf(status.st_mode);
  }

  // A failure of the open itself concerns the path: EACCES there is a denial, never a lock. It
  // answers EAGAIN only for a lease that another program (a file server) holds, which clears as
  // a lock does.
  static OpenResult OpenWith(const std::string& path, int flags, OpenMode mode) {
    int fd = -1;
    // The mode 0666 counts only when O_CREAT makes a file, and the process's umask takes bits away
    // from it: with 022 the file gets 0644.
    while ((fd = ::open(path.c_str(), flags, 0666)) < 0) {
      if (errno != EINTR) return {nullptr, LastError()};
    }
    // Owns the descriptor from here on, so every early return below closes it.
    auto file = std::make_unique<PosixStoreFile>(fd);
    struct stat status {};
    // Asks the open descriptor and not the path, so the answer concerns the very file that was
    // opened, even if the name has since passed to another. The lock comes last, so a folder or
    // pipe is reported as such and not as a lock error.
    if (fstat(fd, &status) != 0) return {nullptr, LastError()};
    if (!S_ISREG(status.st_mode)) return {nullptr, S_ISDIR(status.st_mode) ? EISDIR : EINVAL};
    if (const int error = Lock(fd, mode); error != 0) return {nullptr, error};
    return {std::move(file), 0};
  }
};

#endif

}  // namespace

FileSystem& PlatformFileSystem() {
  // Holds no state of its own, so one instance serves every caller and thread.
  static const std::unique_ptr<FileSystem> files = NewPlatformFileSystem();
  // The static is set up once even if several threads arrive first together, and it keeps
  // ownership, so callers must not delete what they get.
  return *files;
}

// Each call makes a separate object that belongs to the caller; PlatformFileSystem keeps one of
// them for shared use.
std::unique_ptr<FileSystem> NewPlatformFileSystem() {
#ifdef _WIN32
  return std::make_unique<WindowsFileSystem>();
#else
  return std::make_unique<PosixFileSystem>();
#endif
}

}  // namespace zunta
