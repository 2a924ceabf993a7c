/*
 * Collects report text in a buffer and writes it in pieces to a temporary file, which takes the
 * target's name only in Commit. Calls go Open, then Write as often as needed, then Commit. The
 * first failure stays in error_, and the later steps check it before they act.
 */
#include "core/report/report_output.h"

#include <cerrno>
#include <utility>

#include "core/files/platform_file_system.h"
#include "core/files/temporary_name.h"

namespace zunta {

namespace {

// Writes go to the file in pieces of this size.
constexpr size_t kPiece = size_t{256} << 10;

}  // namespace

ReportFile::ReportFile(std::string path, FileSystem& files)
    : path_(std::move(path)), files_(files) {}

ReportFile::ReportFile(std::string path) : ReportFile(std::move(path), PlatformFileSystem()) {}

ReportFile::~ReportFile() {
  if (file_.file) static_cast<void>(file_.file->Close());
  // Removed after the close, as Windows does not ordinarily delete a file that is still open.
  if (!temporary_.empty() && !committed_) files_.Remove(temporary_);
}

int ReportFile::Open() {
  if (path_.empty()) return error_ = ENOENT;
  temporary_ = TemporaryNameBeside(path_);
  file_ = files_.CreateNew(temporary_);
  if (!file_.file) {
    temporary_.clear();
    return error_ = file_.error;
  }
  return 0;
}

void ReportFile::Write(std::string_view text) {
  if (error_ != 0 || !file_.file) return;
  buffer_ += text;
  if (buffer_.size() >= kPiece) Drain();
}

void ReportFile::Drain() {
  if (error_ == 0 && !buffer_.empty()) {
    error_ = file_.file->WriteAt(written_, buffer_);
    written_ += buffer_.size();
  }
  buffer_.clear();
}

int ReportFile::Commit() {
  // A second Commit after a successful one ends here with EBADF, since the first has reset the
  // file.
  if (!file_.file) return error_ != 0 ? error_ : EBADF;
  Drain();
  if (error_ == 0) error_ = file_.file->Flush();
  // Closed even when the flush failed; the result counts only if nothing failed earlier.
  const int closed = file_.file->Close();
  file_.file.reset();
  if (error_ == 0) error_ = closed;
  // A rename replaces the name itself: a link at Path is replaced, its target left alone.
  if (error_ == 0) error_ = files_.Replace(temporary_, path_);
  if (error_ != 0) return error_;
  committed_ = true;
  files_.SyncFolder(path_);
  return 0;
}

}  // namespace zunta
