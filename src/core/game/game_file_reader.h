#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zunta {

// Why a game file could not be read.
enum class GameFileFault {
  None,
  NoFile,       // empty path, nothing there, a folder, a hidden file or not a regular file
  Unreadable,   // there, but opening or reading it failed
  NotGameFile,  // the format text or the version byte is wrong, or the file ends before them
  Damaged,      // the header is right but the rest does not hold what it describes
};

// A failed read's fault and a one-line reason for people, e.g. "tasks array: element count
// 2147483647 cannot fit in the 12 bytes that follow (offset 88)".
struct GameFileError {
  GameFileFault Fault = GameFileFault::None;
  std::string Reason;
};

// One array of a game file as it describes itself: the index of its first element and the
// elements, decoded to UTF-8.
struct GameFileArray {
  int32_t LowerBound = 0;
  std::vector<std::string> Elements;
};

// Reads a game file from a buffer holding all of it, field by field in file order. Every step
// checks the bytes that remain before it takes or reserves anything, so a damaged file costs no
// more memory than its size; the first failing step records why and every later step fails too.
class GameFileReader {
 public:
  GameFileReader() = default;
  // Over bytes already in memory (tests and fuzzing).
  explicit GameFileReader(std::string Bytes) : bytes_(std::move(Bytes)) {}

  // Reads the whole file at Path, replacing the buffer. Fails with NoFile as described above
  // (links are followed), or Unreadable.
  bool Load(const std::string& Path);

  // The format text and the version byte.
  bool CheckHeader();
  // Time5 at offset 28.
  bool ReadTime5(float& Time5);
  // The 32 identifier characters at offset 32, trailing spaces included.
  bool ReadId(std::string& Id);
  // The next array; What ("texts", "tasks") names it in the reason of a failure.
  bool ReadArray(std::string_view What, GameFileArray& Array);

  const GameFileError& Error() const { return error_; }
  // How many bytes the steps so far have taken.
  size_t Offset() const { return offset_; }
  size_t Size() const { return bytes_.size(); }

 private:
  bool Fail(GameFileFault fault, std::string reason);
  bool Take(size_t count, std::string_view& taken);
  bool TakeU16(uint16_t& value);
  bool TakeI32(int32_t& value);
  bool ReadElement(std::string_view what, uint16_t arrayTag, int32_t index, std::string& text);
  size_t Remaining() const { return bytes_.size() - offset_; }

  std::string bytes_;
  size_t offset_ = 0;
  GameFileError error_;
};

}  // namespace zunta
