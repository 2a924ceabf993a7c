#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zunta {

struct FileFacts;

// An open store file, locked as it was opened (see FileSystem). Every call answers with an error
// number of <cerrno> (the same numbers on every platform), 0 for success. The lock lasts until
// Close or destruction; a file destroyed without Close is closed quietly.
class StoreFile {
 public:
  virtual ~StoreFile() = default;

  // The file's current size in bytes.
  virtual int Size(uint64_t& size) = 0;
  // Reads up to `size` bytes at `offset` into `data`; `done` tells how many arrived. Fewer than
  // asked only at the end of the file; that is not an error.
  virtual int ReadAt(uint64_t offset, char* data, size_t size, size_t& done) = 0;
  // Writes all of `bytes` at `offset`, growing the file when needed; never shortens it.
  virtual int WriteAt(uint64_t offset, std::string_view bytes) = 0;
  // Cuts the file to `size` bytes; only the journal's undo of a failed change uses it, to take back
  // what that change appended.
  virtual int Truncate(uint64_t size) = 0;
  // Returns once everything written is on the storage device (fdatasync).
  virtual int Flush() = 0;
  // Gives the file the access rights and, where the caller may, the owner of `facts`, so that a
  // file written in place of another keeps them.
  virtual int CopyRights(const FileFacts& facts) = 0;
  // Closes the file and so releases its lock; reports a failure of the close itself.
  virtual int Close() = 0;
};

}  // namespace zunta
