#include "core/files/platform_file_system.h"

#include <cerrno>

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

FileSystem& PlatformFileSystem() {
  // Holds no state of its own, so one instance serves every caller and thread.
  static const std::unique_ptr<FileSystem> files = NewPlatformFileSystem();
  // The static is set up once even if several threads arrive first together, and it keeps
  // ownership, so callers must not delete what they get.
  return *files;
}

}  // namespace zunta
