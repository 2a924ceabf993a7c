/*
 * Starts a second process that takes a lock on a file and keeps it until the test lets go. Parent
 * and child talk over two pipes in single bytes: the child answers 'L' for locked or 'E' for not
 * locked, waits for one byte, gives the lock up and answers 'R'. Once the child runs, the
 * constructor waits for the first answer and Release for the last one, so a test needs no sleeps.
 * On POSIX the child is a fork; on Windows the test program runs itself again and RunLockingChild
 * plays the child.
 */
#include "locking_child.h"

#include <string>

#if defined(_WIN32)
// windows.h (in locking_child.h) first: the shell's header builds on it.
#include <shellapi.h>

#include <cstdio>
#include <vector>

#include "core/text/utf16.h"
#endif

namespace zunta::testing {

#if defined(_WIN32)

namespace {

// The first argument of a test program started again as the lock's holder.
constexpr const char* kChildArgument = "--zunta-locking-child";

void Put(HANDLE to, char c) {
  DWORD put = 0;
  WriteFile(to, &c, 1, &put, nullptr);
}

// A closed pipe and a failed read both give '\0', which is none of the bytes the two sides send.
char Take(HANDLE from) {
  char c = 0;
  DWORD got = 0;
  return ReadFile(from, &c, 1, &got, nullptr) && got == 1 ? c : '\0';
}

}  // namespace

LockingChild::LockingChild(const std::filesystem::path& file, short lockType) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childIn = nullptr;
  HANDLE childOut = nullptr;
  if (!CreatePipe(&childIn, &toChild_, &inherited, 0)) return;
  if (!CreatePipe(&fromChild_, &childOut, &inherited, 0)) return;
  // The child must not inherit the parent's ends: with its own copy of the write end of toChild_
  // it would not see that pipe close.
  SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + ToUtf16(kChildArgument) +
                             (lockType == F_WRLCK ? L" w \"" : L" r \"") + file.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childIn;
  startup.hStdOutput = childOut;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process) != 0;
  // With the child's ends closed here, a child that dies before it answers breaks the pipe, and
  // Take returns '\0' instead of waiting on.
  CloseHandle(childIn);
  CloseHandle(childOut);
  if (!started) return;
  CloseHandle(process.hThread);
  process_ = process.hProcess;
  locked_ = Take(fromChild_) == 'L';
}

LockingChild::~LockingChild() {
  Release();
  // Closing the pipe ends the wait of a child that did not get its lock, because its read then
  // fails; waiting for the process has to come after that.
  if (toChild_ != nullptr) CloseHandle(toChild_);
  if (fromChild_ != nullptr) CloseHandle(fromChild_);
  if (process_ != nullptr) {
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
  }
}

void LockingChild::Release() {
  if (!locked_) return;
  Put(toChild_, 'x');
  Take(fromChild_);
  locked_ = false;
}

int RunLockingChild(int argc, char** argv) {
  if (argc != 4 || std::string(argv[1]) != kChildArgument) return -1;
  const bool exclusive = std::string(argv[2]) == "w";
  // The path as the system's UTF-16 command line has it, not in the ANSI code page of argv.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr || count != 4) return 2;
  const HANDLE file = CreateFileW(wide[3], exclusive ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  LocalFree(wide);
  OVERLAPPED whole{};
  // Failing at once instead of queueing for the lock lets the child answer 'E' when another holder
  // is in the way.
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  const bool locked =
      file != INVALID_HANDLE_VALUE && LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole);
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  Put(out, locked ? 'L' : 'E');
  Take(in);
  // Unlocking and closing come before 'R', so the lock is gone by the time Release returns.
  if (locked) UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  Put(out, 'R');
  return 0;
}

#else

namespace {

void Put(int fd, char c) {
  [[maybe_unused]] const ssize_t n = write(fd, &c, 1);
}

char Take(int fd) {
  char c = 0;
  return read(fd, &c, 1) == 1 ? c : '\0';
}

}  // namespace

LockingChild::LockingChild(const std::filesystem::path& file, short lockType) {
  if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    const int fd = open(file.c_str(), lockType == F_WRLCK ? O_RDWR : O_RDONLY);
    struct flock lock {};
    // Start and length stay 0, which with SEEK_SET covers the whole file however far it grows; the
    // pid field has to be 0 for an open-file-description lock.
    lock.l_type = lockType;
    lock.l_whence = SEEK_SET;
    const char answer = fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 'L' : 'E';
    Put(fromChild_[1], answer);
    Take(toChild_[0]);
    close(fd);
    Put(fromChild_[1], 'R');
    // _exit skips the exit handlers and the unwritten stream buffers that fork copied from the
    // test program.
    _exit(0);
  }
  close(toChild_[0]);
  close(fromChild_[1]);
  locked_ = Take(fromChild_[0]) == 'L';
}

LockingChild::~LockingChild() {
  Release();
  close(toChild_[1]);
  close(fromChild_[0]);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

void LockingChild::Release() {
  if (!locked_) return;
  Put(toChild_[1], 'x');
  Take(fromChild_[0]);
  locked_ = false;
}

int RunLockingChild(int, char**) {
  return -1;
}

#endif

}  // namespace zunta::testing
