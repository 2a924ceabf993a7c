#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/files/store_file.h"

namespace zunta {

// How a store opens its file. The locks make instances on several machines exclude each other:
// readers exclude writers, a writer excludes everyone.
enum class OpenMode {
  kReadShared,      // for reading, with a shared lock
  kWriteExclusive,  // for reading and writing, with an exclusive lock
  kReadUnlocked,    // for reading, without a lock of its own
  kWriteUnlocked,   // for reading and writing, without a lock of its own
};

// What a path names, following symbolic links.
enum class EntryKind {
  kMissing,  // nothing by that name (nor its folder)
  kFile,     // a regular file
  kFolder,
  kOther,  // a device, pipe, socket...
};

// The facts of a path that a replace must keep.
struct FileFacts {
  EntryKind kind = EntryKind::kMissing;
  uint64_t size = 0;
  uint32_t mode = 0;  // permission bits (POSIX), 0 where the platform has none
  uint32_t owner = 0;
  uint32_t group = 0;
};

// One entry of a folder listing; `kind` follows symbolic links, and a dangling link is kOther.
struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::kOther;
};

// An open file, or the error number of <cerrno> that prevented it.
struct OpenResult {
  std::unique_ptr<StoreFile> file;
  int error = 0;
};

// The stores' access to files, as a seam: the real one is NewPlatformFileSystem(), and tests pass
// their own to make single operations fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // One attempt to open an existing file and take the mode's lock; never waits, never creates,
  // never truncates. ENOENT or ENOTDIR when the file or its folder is missing, EISDIR for a
  // folder and EINVAL for anything else that is not a regular file; EAGAIN only when another open
  // holds the lock, or a lease on the file (IsLockConflict). A denied open is EACCES or EPERM.
  virtual OpenResult Open(const std::string& path, OpenMode mode) = 0;
  // Creates a new, empty file opened as kWriteExclusive; EEXIST when the name exists.
  virtual OpenResult CreateNew(const std::string& path) = 0;
  // Gives the closed file `from` the name `to` unless `to` exists (then EEXIST), in one step that
  // no reader can see halfway, and removes the name `from` in every case. Another error means
  // the file system cannot do it.
  virtual int Publish(const std::string& from, const std::string& to) = 0;
  // Removes a file; a missing file is not an error.
  virtual int Remove(const std::string& path) = 0;
  // Returns once the entries of the folder that holds `path` are on the storage device, so that a
  // file just created or removed there stays so after a power cut. A file system that cannot
  // flush a folder (it keeps its entries safe by itself) answers 0.
  virtual int SyncFolder(const std::string& path) = 0;

  // What `path` names. A missing path is not an error: kind kMissing and 0.
  virtual int Inspect(const std::string& path, FileFacts& facts) = 0;
  // The file a write to `path` really changes: the final target of a symbolic link, else `path`.
  virtual int ResolveLinks(const std::string& path, std::string& target) = 0;
  // Gives the closed file `from` the name `to`, replacing a file there, in one step that no reader
  // sees halfway. `from` keeps its name when this fails.
  virtual int Replace(const std::string& from, const std::string& to) = 0;
  // The entries of a folder in the order the system lists them, without "." and "..".
  virtual int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) = 0;
  // Creates the folder and every missing folder above it; an existing folder is not an error.
  virtual int CreateFolders(const std::string& path) = 0;
};

// True for the error numbers of a missing file or folder.
bool IsNotFound(int error);

// True for the one failure of Open that can clear by waiting: the file's lock is held by another
// open (on Windows, another open's sharing mode excludes this one).
bool IsLockConflict(int error);

}  // namespace zunta
