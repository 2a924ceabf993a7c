/*
 * Gives tests a throwaway folder, whole-file reads and writes, and a way to run a program and
 * collect what it prints. RunProcess follows one plan on both systems: make three pipes for the
 * standard streams, start the child, close the child's ends in the parent, feed the input, read
 * both outputs to their end, and then wait for the exit code. A file that cannot be opened or a
 * pipe that cannot be made throws std::runtime_error, whereas a program that cannot be started
 * shows as exit code 127.
 */
#include "temp_dir.h"

#if defined(_WIN32)
#include <windows.h>

#include <thread>

#include "core/text/utf16.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "core/files/folder_path.h"
#include "core/files/path_text.h"

namespace zunta::testing {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("zunta-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    // create_directory returns false for a folder that is there already, so a name in use leads to
    // another attempt and two test programs do not share a folder.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may take rights away from files inside; give them back so that removal works.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The rights come back before the iterator moves on, so the increment can then enter a folder
    // that had been closed to its owner.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  // Errors go into ec and are dropped, since a destructor must not throw.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Folder() const {
  return TextOf(path_) + kFolderSeparator;
}

std::filesystem::path TempDir::operator/(std::string_view name) const {
  return path_ / PathOf(name);
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + TextOf(file));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteFileBytes(const std::string& file, std::string_view bytes) {
  WriteFileBytes(PathOf(file), bytes);
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + TextOf(file));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadFileBytes(const std::string& file) {
  return ReadFileBytes(PathOf(file));
}

#if defined(_WIN32)

namespace {

// One argument as the C runtime splits a command line: quoted when it holds a blank or a quote,
// backslashes doubled where a quote follows them.
std::wstring Quoted(const std::wstring& argument) {
  // An empty argument is quoted too, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character shows what they mean. Before a quote, one
    // backslash becomes 1 * 2 + 1 = 3: two that read as one, and one that escapes the quote.
    // Before another character they are written as they were.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

// Owns one handle. Close sets it to null, so RunProcess can close an end early to finish a stream
// and the destructor then finds nothing left to do.
class Handle {
 public:
  Handle() = default;
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE* Out() { return &handle_; }
  HANDLE Get() const { return handle_; }
  void Close() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// Runs until ReadFile fails or gives nothing, which happens once the write ends of the pipe are
// all closed.
void ReadAll(HANDLE from, std::string& sink) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) sink.append(buffer, got);
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input,
                         const std::vector<std::string>& /*environment*/) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle inRead, inWrite, outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(inRead.Out(), inWrite.Out(), &inherited, 0) ||
      !CreatePipe(outRead.Out(), outWrite.Out(), &inherited, 0) ||
      !CreatePipe(errRead.Out(), errWrite.Out(), &inherited, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  // Only the child's ends are inherited, so that the parent's ends see the end of the streams.
  for (const HANDLE own : {inWrite.Get(), outRead.Get(), errRead.Get()}) {
    SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);
  }
  std::wstring commandLine;
  for (const std::string& argument : argv) {
    if (!commandLine.empty()) commandLine.push_back(L' ');
    commandLine += Quoted(ToUtf16(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead.Get();
  startup.hStdOutput = outWrite.Get();
  startup.hStdError = errWrite.Get();
  PROCESS_INFORMATION process{};
  const std::wstring program = ToUtf16(argv.at(0));
  ProcessResult result;
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    result.exitCode = 127;
    return result;
  }
  // As long as the parent kept the child's write ends open, ReadAll would wait for more output
  // even after the child had exited.
  inRead.Close();
  outWrite.Close();
  errWrite.Close();
  // Both outputs are read at once, so that neither fills its pipe while the other is waited on.
  std::thread errors([&] { ReadAll(errRead.Get(), result.err); });
  // The input has a thread of its own because the child may print before it has read everything:
  // with both pipes full, each side would wait for the other. Closing inWrite at the end tells the
  // child that its input is over.
  std::thread feeder([&] {
    DWORD put = 0;
    for (size_t written = 0; written < input.size(); written += put) {
      const auto chunk = static_cast<DWORD>(input.size() - written);
      if (!WriteFile(inWrite.Get(), input.data() + written, chunk, &put, nullptr)) break;
    }
    inWrite.Close();
  });
  ReadAll(outRead.Get(), result.out);
  // Both threads use this function's locals by reference, so they are joined before result is
  // returned.
  feeder.join();
  errors.join();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  result.exitCode = GetExitCodeProcess(process.hProcess, &code) ? static_cast<int>(code) : -1;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

#else

namespace {

// Makes one read per call, since poll promises no more than that one read will not block. The
// caller sees the end of the stream, or an error, by a sink that has not grown.
void DrainInto(int fd, std::string& sink) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) sink.append(buffer, static_cast<size_t>(n));
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input,
                         const std::vector<std::string>& environment) {
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // The originals are closed once they are duplicated; a leftover copy of inPipe[1] would keep
    // the child's own standard input from ending.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    for (const std::string& variable : environment) {
      // For "LC_ALL=C.UTF-8" equals is 6: the name is the first six characters and the value
      // starts at 7. "LANGUAGE" has no '=' and is unset.
      const size_t equals = variable.find('=');
      if (equals == std::string::npos) {
        unsetenv(variable.c_str());
      } else {
        setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1);
      }
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv returns only when it fails; 127 is what a shell answers for a command it cannot find.
    execv(args[0], args.data());
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  // Inputs of tests are small: written whole before reading the answers.
  size_t written = 0;
  while (written < input.size()) {
    const ssize_t n = write(inPipe[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // A program that reads its input to the end would wait forever if this end stayed open.
  close(inPipe[1]);

  ProcessResult result;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up is reported in revents without being asked for, so a finished stream also
      // reaches the read below, which gives nothing and closes it.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const size_t before = (i == 0 ? result.out : result.err).size();
      DrainInto(fds[i].fd, i == 0 ? result.out : result.err);
      if ((i == 0 ? result.out : result.err).size() == before) {
        close(fds[i].fd);
        // poll skips an entry with a negative descriptor, so the other stream can go on alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

#endif

}  // namespace zunta::testing
