#pragma once

#include <memory>

#include "core/files/file_system.h"

namespace zunta {

// The operating system's files. POSIX: open plus open-file-description locks (fcntl F_OFD_SETLK,
// shared for reading, exclusive for writing, one non-blocking attempt), fdatasync for Flush.
// Windows: CreateFile share modes (readers share reading only, writers share nothing) and
// FlushFileBuffers.
std::unique_ptr<FileSystem> NewPlatformFileSystem();

// The operating system's files for callers that are not handed a file system: one instance,
// which keeps no state between calls.
FileSystem& PlatformFileSystem();

}  // namespace zunta
