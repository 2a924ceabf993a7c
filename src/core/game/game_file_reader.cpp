#include "core/game/game_file_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "core/files/platform_file_system.h"
#include "core/game/game_file_format.h"
#include "core/text/little_endian.h"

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

std::string Reason(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Why an open failed, as a fault of the reader. The file layer's open refuses what is no regular
// file with EISDIR or EINVAL.
GameFileError OpenError(int error) {
  if (IsNotFound(error)) return {GameFileFault::NoFile, "no such file"};
  if (error == EISDIR) return {GameFileFault::NoFile, "a folder, not a file"};
  if (error == EINVAL) return {GameFileFault::NoFile, "not a regular file"};
  return {GameFileFault::Unreadable, Reason("cannot open", error)};
}

// Reads what Load keeps of the open file into bytes: all of it, or of a large file that is no game
// file only its first bytes.
int ReadFrom(StoreFile& file, std::string& bytes, GameFileError& error) {
  uint64_t size = 0;
  if (const int code = file.Size(size); code != 0) {
    error = {GameFileFault::Unreadable, Reason("cannot read", code)};
    return code;
  }
  if (size > GameFileReader::kMaxFileBytes) {
    error = {GameFileFault::Unreadable, "larger than any game file"};
    return EFBIG;
  }
  // A large file header first: one that is no game file costs its first bytes, not its size.
  bytes.resize(FirstReadBytes(static_cast<size_t>(size)));
  size_t filled = 0;
  int code = file.ReadAt(0, bytes.data(), bytes.size(), filled);
  if (code == 0 && filled == bytes.size() && bytes.size() < size && StartsAsGameFile(bytes)) {
    bytes.resize(static_cast<size_t>(size));
    size_t more = 0;
    code = file.ReadAt(filled, bytes.data() + filled, bytes.size() - filled, more);
    filled += more;
  }
  if (code != 0) {
    error = {GameFileFault::Unreadable, Reason("cannot read", code)};
    return code;
  }
  // A file that shrank since its size was taken is what is there now.
  bytes.resize(filled);
  return 0;
}

}  // namespace

bool GameFileReader::Load(const std::string& Path) {
  return Load(PlatformFileSystem(), Path);
}

bool GameFileReader::Load(FileSystem& Files, const std::string& Path) {
  bytes_.clear();
  offset_ = 0;
  error_ = {};
  if (Path.empty()) return Fail(GameFileFault::NoFile, "no path given");
  if (IsHiddenName(Path)) {
    return Fail(GameFileFault::NoFile, "a hidden file (its name begins with '.')");
  }
  OpenResult opened = Files.Open(Path, OpenMode::kReadUnlocked);
  if (!opened.file) {
    GameFileError error = OpenError(opened.error);
    return Fail(error.Fault, std::move(error.Reason));
  }
  GameFileError error;
  const int readError = ReadFrom(*opened.file, bytes_, error);
  const int closeError = opened.file->Close();
  if (readError == 0 && closeError != 0) {
    error = {GameFileFault::Unreadable, Reason("cannot close", closeError)};
  }
  if (readError != 0 || closeError != 0) {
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
  // The record holds every index from 0 to the upper bound: a lower bound beyond the count would
  // make it hold more indices than the file has elements, at no cost to the file.
  if (lower < 0 || lower > count) {
    return Fail(GameFileFault::Damaged, what + ": lower bound " + std::to_string(lower) +
                                            " is outside 0 to its element count " +
                                            std::to_string(count));
  }
  // Starts are 32-bit; only a buffer given to the constructor can be larger than Load allows.
  if (bytes_.size() > kMaxFileBytes) {
    return Fail(GameFileFault::Damaged, what + ": the file is larger than any game file");
  }
  GameFileArray array;
  array.LowerBound = lower;
  array.Tag = tag;
  array.Starts = std::move(Array.Starts);
  array.Starts.resize(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    array.Starts[static_cast<size_t>(k)] = static_cast<uint32_t>(offset_);
    // The common case inline: a text element that lies inside the file.
    if (tag == kArrayOfTexts && Remaining() >= 2) {
      const size_t length = little_endian::Load<uint16_t>(bytes_.data() + offset_);
      if (length <= Remaining() - 2) {
        offset_ += 2 + length;
        continue;
      }
    }
    if (!ReadElement(what, tag, static_cast<int64_t>(lower) + k)) return false;
  }
  Array = std::move(array);
  return true;
}

bool GameFileReader::ReadElement(std::string_view what, uint16_t arrayTag, int64_t index) {
  // Named only when something is wrong: the good path reads thousands of elements.
  const auto where = [&] { return std::string(what) + ", element " + std::to_string(index); };
  if (arrayTag == kArrayOfVariants) {
    uint16_t elementTag = 0;
    if (!TakeU16(elementTag)) {
      return Fail(GameFileFault::Damaged, where() + ": the file ends inside its type tag");
    }
    if (elementTag == kVariantEmpty) return true;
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
  return true;
}

std::string_view GameFileArray::Element(std::string_view File, size_t K) const {
  size_t at = Starts[K];
  const auto u16 = [&File](size_t offset) {
    return static_cast<size_t>(little_endian::Load<uint16_t>(File.data() + offset));
  };
  if (Tag == kArrayOfVariants) {
    if (u16(at) == kVariantEmpty) return {};
    at += 2;
  }
  return File.substr(at + 2, u16(at));
}

}  // namespace zunta
