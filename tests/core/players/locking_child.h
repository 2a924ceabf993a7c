#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace zunta::testing {

// Another process that holds an open-file-description lock on a file (shared or exclusive) until
// told to let go, as another instance of the program would. Taken with fcntl directly, not with
// the code under test.
class LockingChild {
 public:
  LockingChild(const std::filesystem::path& file, short lockType) {
    if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open(file.c_str(), lockType == F_WRLCK ? O_RDWR : O_RDONLY);
      struct flock lock {};
      lock.l_type = lockType;
      lock.l_whence = SEEK_SET;
      const char answer = fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 'L' : 'E';
      Put(fromChild_[1], answer);
      Take(toChild_[0]);
      close(fd);
      Put(fromChild_[1], 'R');
      _exit(0);
    }
    close(toChild_[0]);
    close(fromChild_[1]);
    locked_ = Take(fromChild_[0]) == 'L';
  }

  ~LockingChild() {
    Release();
    close(toChild_[1]);
    close(fromChild_[0]);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

  LockingChild(const LockingChild&) = delete;
  LockingChild& operator=(const LockingChild&) = delete;

  // True once the child holds its lock.
  bool Locked() const { return locked_; }

  // Returns once the child has closed the file and so released the lock.
  void Release() {
    if (!locked_) return;
    Put(toChild_[1], 'x');
    Take(fromChild_[0]);
    locked_ = false;
  }

 private:
  static void Put(int fd, char c) { [[maybe_unused]] const ssize_t n = write(fd, &c, 1); }
  static char Take(int fd) {
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : '\0';
  }

  int toChild_[2] = {-1, -1};
  int fromChild_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool locked_ = false;
};

}  // namespace zunta::testing
