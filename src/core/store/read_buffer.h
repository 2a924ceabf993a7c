#pragma once

#include <cstddef>
#include <memory>

namespace zunta {

// Memory for the system to read a file into, beginning at a multiple of 64 bytes. A read into a
// buffer that begins a few bytes past a page's start can take twice as long or more: the
// system's copy from its page cache then writes just ahead of where it reads, modulo the page
// size, and some processors stall on every such store. The allocator hands out large blocks at
// exactly such a place (16 bytes past a page), so the stores never read into one. Not zeroed:
// every byte is read over before it is looked at.
class ReadBuffer {
 public:
  ReadBuffer() = default;
  explicit ReadBuffer(size_t size)
      : storage_(std::make_unique_for_overwrite<char[]>(size + kAlignment - 1)), size_(size) {
    void* start = storage_.get();
    size_t room = size + kAlignment - 1;
    data_ = static_cast<char*>(std::align(kAlignment, size, start, room));
  }

  char* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  static constexpr size_t kAlignment = 64;

  std::unique_ptr<char[]> storage_;
  char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace zunta
