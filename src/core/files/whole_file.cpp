#include "core/files/whole_file.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include "core/files/platform_file_system.h"
#include "core/files/temporary_name.h"

namespace zunta {

namespace {

// Reads up to `limit` bytes of an open file into `bytes`; EFBIG when there are more.
int ReadAll(StoreFile& file, size_t limit, std::string& bytes) {
  uint64_t size = 0;
  if (const int error = file.Size(size); error != 0) return error;
  if (size > limit) return EFBIG;
  bytes.resize(static_cast<size_t>(size));
  size_t done = 0;
  if (const int error = file.ReadAt(0, bytes.data(), bytes.size(), done); error != 0) {
    return error;
  }
  bytes.resize(done);
  // The file may have grown since its size was taken: one byte more tells, within the limit.
  if (done == size) {
    char more = 0;
    size_t extra = 0;
    if (const int error = file.ReadAt(size, &more, 1, extra); error != 0) return error;
    if (extra != 0) return EFBIG;
  }
  return 0;
}

// Writes the new file under a temporary name and renames it over `target`; see ReplaceWholeFile.
int WriteBeside(FileSystem& files, const std::string& target, const FileFacts& old,
                std::string_view bytes) {
  const std::string temporary = TemporaryNameBeside(target);
  OpenResult made = files.CreateNew(temporary);
  if (!made.file) return made.error;
  int error = made.file->WriteAt(0, bytes);
  if (error == 0 && old.kind == EntryKind::kFile) error = made.file->CopyRights(old);
  if (error == 0) error = made.file->Flush();
  const int closed = made.file->Close();
  if (error == 0) error = closed;
  if (error == 0) error = files.Replace(temporary, target);
  if (error != 0) {
    files.Remove(temporary);
    return error;
  }
  // The rename itself lasts a power cut only with its folder; the new file is in place all the
  // same when this fails.
  files.SyncFolder(target);
  return 0;
}

}  // namespace

WholeFile ReadWholeFile(FileSystem& files, const std::string& path, size_t maxBytes) {
  WholeFile result;
  OpenResult opened = files.Open(path, OpenMode::kReadUnlocked);
  if (!opened.file) {
    if (!IsNotFound(opened.error)) {
      result.Status = WholeFileStatus::Unreadable;
      result.Error = opened.error;
    }
    return result;
  }
  std::string bytes;
  int error = ReadAll(*opened.file, maxBytes, bytes);
  const int closed = opened.file->Close();
  if (error == 0) error = closed;
  if (error != 0) {
    result.Status = WholeFileStatus::Unreadable;
    result.Error = error;
    return result;
  }
  result.Status = WholeFileStatus::Ok;
  result.Bytes = std::move(bytes);
  return result;
}

WholeFile ReadWholeFile(const std::string& path, size_t maxBytes) {
  return ReadWholeFile(PlatformFileSystem(), path, maxBytes);
}

int ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view bytes) {
  if (path.empty()) return ENOENT;
  std::string target;
  if (const int error = files.ResolveLinks(path, target); error != 0) return error;
  FileFacts old;
  if (const int error = files.Inspect(target, old); error != 0) return error;
  if (old.kind == EntryKind::kFolder) return EISDIR;
  if (old.kind == EntryKind::kOther) return EINVAL;
  if (old.kind == EntryKind::kFile) {
    // Renaming over a file needs only the folder's rights; a file the user may not write must
    // stay as it is all the same.
    OpenResult probe = files.Open(target, OpenMode::kWriteUnlocked);
    if (!probe.file) return probe.error;
    if (const int error = probe.file->Close(); error != 0) return error;
  }
  return WriteBeside(files, target, old, bytes);
}

int ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  return ReplaceWholeFile(PlatformFileSystem(), path, bytes);
}

}  // namespace zunta
