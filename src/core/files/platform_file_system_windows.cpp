// The file layer on Windows: CreateFileW with share modes, and LockFileEx on the same handle.
//
// The share modes keep Windows machines apart: a reader lets others read but not write, a writer
// lets no one in. They mean nothing to a Linux machine on the same share, whose program locks
// with fcntl instead; a file server (Samba) and Wine turn LockFileEx into such a lock. So the
// stores' opens also lock the very range the POSIX half locks, the whole file from offset 0
// (there: l_start 0, l_len 0; here: offset 0, length 2^64 - 1), shared for reading and exclusive
// for a change, and the two kinds of machine exclude each other.
#include "core/files/platform_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/text/utf16.h"

namespace zunta {

namespace {

// The stores speak <cerrno> numbers on every platform.
int ErrnoOf(DWORD error) {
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
    // A file system without byte-range locks, as fcntl's ENOLCK.
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ENOLCK;
    default:
      return EIO;
  }
}

std::wstring Wide(const std::string& utf8) {
  return ToUtf16(utf8);
}

OVERLAPPED At(uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

// The range both halves lock: every byte a file can have.
constexpr DWORD kWholeRangeLow = MAXDWORD;
constexpr DWORD kWholeRangeHigh = MAXDWORD;

class WindowsStoreFile final : public StoreFile {
 public:
  explicit WindowsStoreFile(HANDLE handle) : handle_(handle) {}
  ~WindowsStoreFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) {
      Unlock();
      CloseHandle(handle_);
    }
  }
  WindowsStoreFile(const WindowsStoreFile&) = delete;
  WindowsStoreFile& operator=(const WindowsStoreFile&) = delete;

  int Size(uint64_t& size) override {
    LARGE_INTEGER value{};
    if (!GetFileSizeEx(handle_, &value)) return ErrnoOf(GetLastError());
    size = static_cast<uint64_t>(value.QuadPart);
    return 0;
  }

  int ReadAt(uint64_t offset, char* data, size_t size, size_t& done) override {
    done = 0;
    while (done < size) {
      OVERLAPPED where = At(offset + done);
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
    Unlock();
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) ? 0 : ErrnoOf(GetLastError());
  }

  // Takes the mode's lock on the whole range without waiting: EAGAIN when another open holds a
  // lock that excludes it (a Linux machine's, through the file server).
  int Lock(OpenMode mode) {
    if (mode == OpenMode::kReadUnlocked || mode == OpenMode::kWriteUnlocked) return 0;
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (mode == OpenMode::kWriteExclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
    OVERLAPPED where = At(0);
    if (!LockFileEx(handle_, flags, 0, kWholeRangeLow, kWholeRangeHigh, &where)) {
      return ErrnoOf(GetLastError());
    }
    locked_ = true;
    return 0;
  }

 private:
  // A lock is released when its handle closes, but the system may take its time over it: let
  // go at once, so that the next instance need not wait for it.
  void Unlock() {
    if (!locked_) return;
    OVERLAPPED where = At(0);
    UnlockFileEx(handle_, 0, kWholeRangeLow, kWholeRangeHigh, &where);
    locked_ = false;
  }

  HANDLE handle_;
  bool locked_ = false;
};

class WindowsFileSystem final : public FileSystem {
 public:
  OpenResult Open(const std::string& path, OpenMode mode) override {
    DWORD access = GENERIC_READ;
    DWORD share = FILE_SHARE_READ;
    if (mode == OpenMode::kWriteExclusive) {
      // No other open may read or write, but the names of the file may change while it is held,
      // as they may on POSIX: the archive of a term links, moves and removes the names of the
      // files it holds, and Windows checks the sharing of a file for that too.
      access = GENERIC_READ | GENERIC_WRITE;
      share = FILE_SHARE_DELETE;
    } else if (mode == OpenMode::kReadUnlocked) {
      // Nor does it keep a writer from removing the file (a journal) while it reads.
      share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    } else if (mode == OpenMode::kWriteUnlocked) {
      access = GENERIC_READ | GENERIC_WRITE;
      share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    }
    return OpenWith(path, access, share, OPEN_EXISTING, mode);
  }

  // The new file may be removed while it is still open, as on POSIX: a creator that fails to
  // write it removes it before its handle goes, and the name goes with the handle.
  OpenResult CreateNew(const std::string& path) override {
    return OpenWith(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW,
                    OpenMode::kWriteExclusive);
  }

  int Publish(const std::string& from, const std::string& to) override {
    const std::wstring source = Wide(from);
    int error = 0;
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
    facts = FileFacts{};
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
      const int error = ErrnoOf(GetLastError());
      return error == ENOENT ? 0 : error;
    }
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool device = (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
    facts.kind = folder ? EntryKind::kFolder : device ? EntryKind::kOther : EntryKind::kFile;
    facts.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return 0;
  }

  int ResolveLinks(const std::string& path, std::string& target) override {
    target = path;
    return 0;
  }

  int Replace(const std::string& from, const std::string& to) override {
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
      if (name == L"." || name == L"..") continue;
      entries.push_back({FromUtf16(name), KindOfFound(found.dwFileAttributes)});
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : ErrnoOf(error);
  }

  int CreateFolders(const std::string& path) override {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(Wide(path)), error);
    if (!error) return 0;
    if (error.category() == std::generic_category()) return error.value();
    return ErrnoOf(static_cast<DWORD>(error.value()));
  }

 private:
  // A listing's entry: what Windows marks hidden or system counts as neither file nor folder,
  // so that the listings leave it out as they leave out a name beginning with '.' elsewhere.
  static EntryKind KindOfFound(DWORD attributes) {
    if ((attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE)) !=
        0) {
      return EntryKind::kOther;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder : EntryKind::kFile;
  }

  static OpenResult OpenWith(const std::string& path, DWORD access, DWORD share, DWORD how,
                             OpenMode mode) {
    const std::wstring name = Wide(path);
    const HANDLE handle =
        CreateFileW(name.c_str(), access, share, nullptr, how, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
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
    auto file = std::make_unique<WindowsStoreFile>(handle);
    // A device name (CON, a pipe) is no store file.
    if (GetFileType(handle) != FILE_TYPE_DISK) return {nullptr, EINVAL};
    if (const int error = file->Lock(mode); error != 0) return {nullptr, error};
    return {std::move(file), 0};
  }
};

}  // namespace

std::unique_ptr<FileSystem> NewPlatformFileSystem() {
  return std::make_unique<WindowsFileSystem>();
}

}  // namespace zunta
