#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zunta {

// Small files read and replaced whole, for the settings file and the file type entries. Paths are
// UTF-8 texts.

enum class WholeFileStatus {
  Ok,          // Bytes holds the whole file
  Missing,     // no file by that name (nor its folder)
  Unreadable,  // there is something, but not a regular file that could be read within the limit
};

struct WholeFile {
  WholeFileStatus Status = WholeFileStatus::Missing;
  std::string Bytes;
};

// The whole file at path. A file larger than maxBytes is Unreadable and is not read, so no more
// than maxBytes is ever held. Never blocks on a pipe or device.
WholeFile ReadWholeFile(const std::string& path, size_t maxBytes);

// Replaces the file at path by bytes so that a crash at any moment leaves either the old or the
// new file whole: the bytes go to a temporary file in the same folder, are flushed to the disk,
// and the temporary file is renamed over the old one, which keeps its access rights. A symbolic
// link is followed. False, with the old file untouched, when the folder cannot take the new file
// or the old file may not be written; a missing file is created.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace zunta
