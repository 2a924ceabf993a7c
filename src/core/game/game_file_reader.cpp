#include "core/game/game_file_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "core/game/game_file_format.h"
#include "core/text/little_endian.h"

#if defined(_WIN32)
#include <filesystem>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace zunta {

namespace {

std::string Hex4(uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
  return text;
}

bool IsHiddenName(const std::string& path) {
#if defined(_WIN32)
  const size_t slash = path.find_last_of("/\\");
#else
  const size_t slash = path.find_last_of('/');
#endif
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  return start < path.size() && path[start] == '.';
}

// The bytes the header check looks at: the format text and the version byte.
constexpr size_t kHeaderCheckBytes = kGameVersionOffset + 1;

// Files up to this size are read in one go: a game file of the library is far smaller, and one
// read is what keeps the library scan near the cost of reading its files. A larger file is read
// header first.
constexpr size_t kWholeReadBytes = size_t{64} << 10;

// How much of a file of `size` bytes the first read takes.
size_t FirstReadBytes(size_t size) {
  return size <= kWholeReadBytes ? size : kHeaderCheckBytes;
}

// True when the first bytes of a file are a game file's format text and version; anything else
// is turned away by CheckHeader, so the rest of such a file is never read.
bool StartsAsGameFile(std::string_view first) {
  return first.size() >= kHeaderCheckBytes &&
         first.substr(0, kGameFormatText.size()) == kGameFormatText &&
         static_cast<uint8_t>(first[kGameVersionOffset]) == kGameFileVersion;
}

#if !defined(_WIN32)

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// One open, one fstat, reads up to the size fstat gave. O_NONBLOCK keeps a FIFO at Path from
// blocking the open; fstat then turns it away.
bool LoadFile(const std::string& path, std::string& bytes, GameFileError& error) {
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    const int code = errno;
    if (code == ENOENT || code == ENOTDIR) {
      error = {GameFileFault::NoFile, "no such file"};
    } else {
      error = {GameFileFault::Unreadable, std::string("cannot open: ") + std::strerror(code)};
    }
    return false;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) {
    error = {GameFileFault::Unreadable, std::string("cannot open: ") + std::strerror(errno)};
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = {GameFileFault::NoFile, "a folder, not a file"};
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = {GameFileFault::NoFile, "not a regular file"};
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > GameFileReader::kMaxFileBytes) {
    error = {GameFileFault::Unreadable, "larger than any game file"};
    return false;
  }
  const auto size = static_cast<size_t>(info.st_size);
  // A large file header first: one that is no game file costs its first bytes, not its size.
  bytes.resize(FirstReadBytes(size));
  size_t filled = 0;
  bool ended = false;
  const auto fill = [&] {
    while (filled < bytes.size()) {
      const ssize_t n = read(fd.get(), bytes.data() + filled, bytes.size() - filled);
      if (n < 0) {
        if (errno == EINTR) continue;
        error = {GameFileFault::Unreadable, std::string("cannot read: ") + std::strerror(errno)};
        return false;
      }
      if (n == 0) {  // shrank since fstat: what is there is the file
        ended = true;
        break;
      }
      filled += static_cast<size_t>(n);
    }
    return true;
  };
  if (!fill()) return false;
  if (!ended && bytes.size() < size && StartsAsGameFile(bytes)) {
    bytes.resize(size);
    if (!fill()) return false;
  }
  bytes.resize(filled);
  return true;
}

#else

bool LoadFile(const std::string& path, std::string& bytes, GameFileError& error) {
  namespace fs = std::filesystem;
  const fs::path file(
      std::u8string_view(reinterpret_cast<const char8_t*>(path.data()), path.size()));
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) {
    error = {GameFileFault::NoFile, "no such file"};
    return false;
  }
  if (fs::is_directory(status)) {
    error = {GameFileFault::NoFile, "a folder, not a file"};
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = {GameFileFault::NoFile, "not a regular file"};
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  const auto size = fs::file_size(file, ec);
  if (!in || ec) {
    error = {GameFileFault::Unreadable, "cannot open"};
    return false;
  }
  if (size > GameFileReader::kMaxFileBytes) {
    error = {GameFileFault::Unreadable, "larger than any game file"};
    return false;
  }
  // A large file header first: one that is no game file costs its first bytes, not its size.
  bytes.resize(FirstReadBytes(static_cast<size_t>(size)));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  size_t filled = static_cast<size_t>(in.gcount());
  if (filled == bytes.size() && bytes.size() < size && StartsAsGameFile(bytes)) {
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data() + filled, static_cast<std::streamsize>(bytes.size() - filled));
    filled += static_cast<size_t>(in.gcount());
  }
  bytes.resize(filled);
  return true;
}

#endif

}  // namespace

bool GameFileReader::Load(const std::string& Path) {
  bytes_.clear();
  offset_ = 0;
  error_ = {};
  if (Path.empty()) return Fail(GameFileFault::NoFile, "no path given");
  if (IsHiddenName(Path)) {
    return Fail(GameFileFault::NoFile, "a hidden file (its name begins with '.')");
  }
  GameFileError error;
  if (!LoadFile(Path, bytes_, error)) {
    bytes_.clear();
    return Fail(error.Fault, std::move(error.Reason));
  }
  return true;
}

bool GameFileReader::Fail(GameFileFault fault, std::string reason) {
  if (error_.Fault == GameFileFault::None) error_ = {fault, std::move(reason)};
  return false;
}

bool GameFileReader::Take(size_t count, std::string_view& taken) {
  if (error_.Fault != GameFileFault::None || count > Remaining()) return false;
  taken = std::string_view(bytes_).substr(offset_, count);
  offset_ += count;
  return true;
}

bool GameFileReader::TakeU16(uint16_t& value) {
  std::string_view bytes;
  if (!Take(2, bytes)) return false;
  value = little_endian::Load<uint16_t>(bytes.data());
  return true;
}

bool GameFileReader::TakeI32(int32_t& value) {
  std::string_view bytes;
  if (!Take(4, bytes)) return false;
  value = little_endian::Load<int32_t>(bytes.data());
  return true;
}

bool GameFileReader::CheckHeader() {
  if (error_.Fault != GameFileFault::None) return false;
  offset_ = 0;
  if (bytes_.size() < kGameVersionOffset + 1) {
    return Fail(GameFileFault::NotGameFile, "not a game file: it is " +
                                                std::to_string(bytes_.size()) +
                                                " bytes, shorter than a header");
  }
  if (std::string_view(bytes_).substr(0, kGameFormatText.size()) != kGameFormatText) {
    return Fail(GameFileFault::NotGameFile,
                "not a game file: it does not begin with \"2008 Quarn ZUNTA Data File\" and a "
                "zero byte");
  }
  const auto version = static_cast<uint8_t>(bytes_[kGameVersionOffset]);
  if (version != kGameFileVersion) {
    return Fail(GameFileFault::NotGameFile,
                "version " + std::to_string(version) + " of the format; only version 1 is read");
  }
  offset_ = kGameTimeOffset;
  return true;
}

bool GameFileReader::ReadTime5(float& Time5) {
  std::string_view bytes;
  if (!Take(4, bytes)) {
    return Fail(GameFileFault::Damaged, "the file ends inside the header (" +
                                            std::to_string(bytes_.size()) + " of " +
                                            std::to_string(kGameHeaderSize) + " bytes)");
  }
  Time5 = little_endian::Load<float>(bytes.data());
  return true;
}

bool GameFileReader::ReadId(std::string& Id) {
  std::string_view bytes;
  if (!Take(kGameIdSize, bytes)) {
    return Fail(GameFileFault::Damaged, "the file ends inside the header (" +
                                            std::to_string(bytes_.size()) + " of " +
                                            std::to_string(kGameHeaderSize) + " bytes)");
  }
  DecodePlainText(bytes, Id);
  return true;
}

bool GameFileReader::ReadArray(std::string_view What, GameFileArray& Array) {
  if (error_.Fault != GameFileFault::None) return false;
  const std::string what = std::string(What) + " array";
  const size_t start = offset_;
  uint16_t tag = 0;
  uint16_t dimensions = 0;
  int32_t count = 0;
  int32_t lower = 0;
  if (!TakeU16(tag) || !TakeU16(dimensions) || !TakeI32(count) || !TakeI32(lower)) {
    return Fail(GameFileFault::Damaged, what + ": the file ends inside the array's descriptor " +
                                            "(offset " + std::to_string(start) + ")");
  }
  if (tag != kArrayOfTexts && tag != kArrayOfVariants) {
    return Fail(GameFileFault::Damaged, what + ": type tag " + Hex4(tag) +
                                            " is neither an array of texts (0x2008) nor an "
                                            "array of variants (0x200C)");
  }
  if (dimensions != 1) {
    return Fail(GameFileFault::Damaged, what + ": " + std::to_string(dimensions) +
                                            " dimensions; the arrays of a game file have 1");
  }
  if (count < 0) {
    return Fail(GameFileFault::Damaged, what + ": negative element count " + std::to_string(count));
  }
  // Every element takes at least two bytes (its length or its type tag).
  if (static_cast<size_t>(count) > Remaining() / 2) {
    return Fail(GameFileFault::Damaged, what + ": element count " + std::to_string(count) +
                                            " cannot fit in the " + std::to_string(Remaining()) +
                                            " bytes that follow");
  }
  // The record holds indices 0 to the upper bound, so the lower bound costs memory too.
  if (lower < 0 || static_cast<size_t>(lower) > bytes_.size()) {
    return Fail(GameFileFault::Damaged, what + ": lower bound " + std::to_string(lower) +
                                            " is outside 0 to the file's size");
  }
  if (static_cast<int64_t>(lower) + count > std::numeric_limits<int32_t>::max()) {
    return Fail(GameFileFault::Damaged, what + ": lower bound " + std::to_string(lower) +
                                            " and element count " + std::to_string(count) +
                                            " go beyond the largest index");
  }
  GameFileArray array;
  array.LowerBound = lower;
  array.Elements.resize(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    GameFileSpan& span = array.Elements[static_cast<size_t>(k)];
    // The common case inline: a text element that lies inside the file.
    if (tag == kArrayOfTexts && Remaining() >= 2) {
      const size_t length = little_endian::Load<uint16_t>(bytes_.data() + offset_);
      if (length <= Remaining() - 2) {
        span = {offset_ + 2, length};
        offset_ += 2 + length;
        continue;
      }
    }
    if (!ReadElement(what, tag, static_cast<int64_t>(lower) + k, span)) return false;
  }
  Array = std::move(array);
  return true;
}

bool GameFileReader::ReadElement(std::string_view what, uint16_t arrayTag, int64_t index,
                                 GameFileSpan& span) {
  // Named only when something is wrong: the good path reads thousands of elements.
  const auto where = [&] { return std::string(what) + ", element " + std::to_string(index); };
  if (arrayTag == kArrayOfVariants) {
    uint16_t elementTag = 0;
    if (!TakeU16(elementTag)) {
      return Fail(GameFileFault::Damaged, where() + ": the file ends inside its type tag");
    }
    if (elementTag == kVariantEmpty) {
      span = {offset_, 0};
      return true;
    }
    if (elementTag != kVariantText) {
      return Fail(GameFileFault::Damaged, where() + ": type tag " + Hex4(elementTag) +
                                              " is neither a text (0x0008) nor empty (0x0000)");
    }
  }
  uint16_t length = 0;
  if (!TakeU16(length)) {
    return Fail(GameFileFault::Damaged, where() + ": the file ends inside its length");
  }
  std::string_view stored;
  if (!Take(length, stored)) {
    return Fail(GameFileFault::Damaged, where() + ": its length " + std::to_string(length) +
                                            " runs past the end of the file (" +
                                            std::to_string(Remaining()) + " bytes remain)");
  }
  span = {offset_ - length, length};
  return true;
}

}  // namespace zunta
