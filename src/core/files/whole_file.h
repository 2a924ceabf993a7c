#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/files/file_system.h"

namespace zunta {

// Small files read and replaced whole: the settings file, game files, game sources, the file type
// entries. Paths are UTF-8 texts. Each function has a form that takes the file system (a test's
// fake) and one that uses the operating system's.

enum class WholeFileStatus {
  Ok,          // Bytes holds the whole file
  Missing,     // no file by that name (nor its folder)
  Unreadable,  // there is something, but not a regular file that could be read within the limit
};

struct WholeFile {
  WholeFileStatus Status = WholeFileStatus::Missing;
  std::string Bytes;
  int Error = 0;  // the <cerrno> number behind Unreadable (EFBIG beyond the limit)
};

// The whole file at path. A file larger than maxBytes is Unreadable and is not read, so no more
// than maxBytes is ever held, also when the file grows while it is read. Never blocks on a pipe or
// device, and takes no lock.
WholeFile ReadWholeFile(FileSystem& files, const std::string& path, size_t maxBytes);
WholeFile ReadWholeFile(const std::string& path, size_t maxBytes);

// Replaces the file at path by bytes so that a crash at any moment leaves either the old or the
// new file whole: the bytes go to a temporary file in the same folder, which takes the old file's
// access rights (and owner, where the caller may give it), are put on the device, the temporary
// file is renamed over the old one, and the folder is put on the device. A symbolic link is
// followed, so the link stays. A missing file is created, with the rights the user's umask gives.
// 0, or the <cerrno> number of the step that failed, with the old file untouched and no temporary
// file left: EISDIR or EINVAL when the path names no regular file, EACCES (or the like) when the
// old file may not be written, although its folder might let the rename through.
int ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view bytes);
int ReplaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace zunta
