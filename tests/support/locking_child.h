#pragma once

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>

#include <string>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(_WIN32)
// The lock kinds by their POSIX names, so that the tests name them alike on both systems.
#define F_RDLCK 0
#define F_WRLCK 1
#endif

namespace zunta::testing {

// Another process that holds a lock on a file (shared or exclusive) until told to let go, as
// another instance of the program would. Taken with the system's calls directly, not with the
// code under test: an open-file-description lock (fcntl) on POSIX; on Windows LockFileEx over the
// whole file on a handle that shares everything, as a Linux machine's lock reaches a Windows one
// through a file server, so that only the store's byte-range lock can keep it out.
class LockingChild {
 public:
  LockingChild(const std::filesystem::path& file, short lockType);
  ~LockingChild();

  LockingChild(const LockingChild&) = delete;
  LockingChild& operator=(const LockingChild&) = delete;

  // True once the child holds its lock.
  bool Locked() const { return locked_; }

  // Returns once the child has closed the file and so released the lock.
  void Release();

 private:
#if defined(_WIN32)
  HANDLE process_ = nullptr;
  HANDLE toChild_ = nullptr;
  HANDLE fromChild_ = nullptr;
#else
  int toChild_[2] = {-1, -1};
  int fromChild_[2] = {-1, -1};
  pid_t pid_ = -1;
#endif
  bool locked_ = false;
};

// The child's side on Windows, where a test program starts itself again to hold the lock: runs
// when the arguments ask for it (and returns its exit code), else returns -1 at once.
int RunLockingChild(int argc, char** argv);

}  // namespace zunta::testing
