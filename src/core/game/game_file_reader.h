#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/file_system.h"
#include "core/game/game_file_format.h"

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

// One array of a game file as it describes itself: its type tag, the index of its first element
// and where each element begins in the reader's buffer (at its length, or at its own type tag in an
// array of variants). Four bytes per element, and every element takes at least two in the file, so
// an array costs at most twice the bytes it was read from.
struct GameFileArray {
  int32_t LowerBound = 0;
  uint16_t Tag = kArrayOfTexts;
  std::vector<uint32_t> Starts;

  // The highest index the array holds; LowerBound - 1 when it holds nothing.
  int64_t UpperBound() const {
    return int64_t{LowerBound} + static_cast<int64_t>(Starts.size()) - 1;
  }
  // The stored (scrambled) bytes of the k-th element the file holds (index LowerBound + k) in
  // File, the buffer the array was read from; an empty element of an array of variants gives "".
  std::string_view Element(std::string_view File, size_t K) const;
};

// Reads a game file from a buffer holding all of it, field by field in file order. Every step
// checks the bytes that remain before it takes or reserves anything, so a damaged file costs no
// more memory than its size; the first failing step records why and every later step fails too.
class GameFileReader {
 public:
  // A larger file is no game (65535-byte texts would need a thousand definitions to fill it):
  // Load refuses it unread rather than hold its size in memory.
  static constexpr uint64_t kMaxFileBytes = uint64_t{64} << 20;

  GameFileReader() = default;
  // Over bytes already in memory (tests and fuzzing).
  explicit GameFileReader(std::string Bytes) : bytes_(std::move(Bytes)) {}

  // Gives the reader storage that Load may reuse for the file's bytes; what Buffer holds does not
  // matter.
  void Reuse(std::string Buffer) { bytes_ = std::move(Buffer); }

  // Reads the whole file at Path through Files, replacing the buffer; of a file whose first 28
  // bytes are not a game file's format text and version, only those bytes (CheckHeader then
  // refuses it). Fails with NoFile as described above (links are followed), or Unreadable when
  // opening, reading or closing fails, or beyond kMaxFileBytes. Takes no lock.
  bool Load(FileSystem& Files, const std::string& Path);
  // The same through the operating system's files.
  bool Load(const std::string& Path);

  // The format text and the version byte.
  bool CheckHeader();
  // Time5 at offset 28.
  bool ReadTime5(float& Time5);
  // The 32 identifier characters at offset 32, trailing spaces included; Id is not touched when
  // the file ends before them.
  bool ReadId(std::string& Id);
  // The next array; What ("texts", "tasks") names it in the reason of a failure. Every element
  // is checked to lie inside the file; none is decoded. A lower bound above the element count is
  // refused: the record holds every index from 0, and an array that stood for more missing
  // indices than it has elements would cost memory that its bytes do not justify (this system
  // writes lower bound 0). Array's storage is reused, so what it held may be lost even when the
  // read fails.
  bool ReadArray(std::string_view What, GameFileArray& Array);

  // The whole buffer, for GameFileArray::Element.
  std::string_view Bytes() const { return bytes_; }
  // Hands the whole buffer over (the arrays' starts stay valid in it); the reader is empty
  // afterwards.
  std::string ReleaseBytes() { return std::move(bytes_); }

  const GameFileError& Error() const { return error_; }
  // How many bytes the steps so far have taken.
  size_t Offset() const { return offset_; }
  size_t Size() const { return bytes_.size(); }

 private:
  bool Fail(GameFileFault fault, std::string reason);
  bool Take(size_t count, std::string_view& taken);
  bool TakeU16(uint16_t& value);
  bool TakeI32(int32_t& value);
  bool ReadElement(std::string_view what, uint16_t arrayTag, int64_t index);
  size_t Remaining() const { return bytes_.size() - offset_; }

  std::string bytes_;
  size_t offset_ = 0;
  GameFileError error_;
};

}  // namespace zunta
