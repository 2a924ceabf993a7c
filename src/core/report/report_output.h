#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/files/file_system.h"

namespace zunta {

// Where the writers of the report put their text, piece by piece, so that no report is held
// whole in memory on its way to a file.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view text) = 0;
};

// Text kept in memory, for a report shown in a window and for tests.
class StringSink final : public TextSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

// A report file: written under a hidden temporary name beside Path, then put in Path's place in
// one step, so that a reader sees the old file or the new one whole. Whatever lies at Path is
// replaced, a symbolic link included, and never written through: a link planted in a shared
// folder cannot make the report overwrite the file it points to. A folder at Path is refused.
// The temporary file goes when the object does unless Commit put it in place.
class ReportFile final : public TextSink {
 public:
  explicit ReportFile(std::string path, FileSystem& files);
  explicit ReportFile(std::string path);
  ~ReportFile() override;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Makes the temporary file: 0, or the <cerrno> number of the failure.
  int Open();
  // Appends to the file; the first failure is kept for Commit, later writes do nothing.
  void Write(std::string_view text) override;
  // Puts what was written on the device and in Path's place: 0, or the <cerrno> number of the
  // first failure (the temporary file is then removed and Path left as it was).
  int Commit();

  const std::string& Path() const { return path_; }

 private:
  void Drain();

  std::string path_;
  FileSystem& files_;
  std::string temporary_;
  OpenResult file_;
  std::string buffer_;
  uint64_t written_ = 0;
  int error_ = 0;
  bool committed_ = false;
};

}  // namespace zunta
