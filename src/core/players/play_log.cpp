#include "core/players/play_log.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "core/store/store_io.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

constexpr const char* kStoreName = "PlayLog";
// What a reader takes from the file at a time.
constexpr size_t kReadPiece = size_t{64} << 10;

bool BeginsWithHeader(std::string_view content) {
  return content.starts_with(play_log_format::Header());
}

// Splits bytes into rows, each without its LF, and hands every row that ends in an LF to `row`;
// what follows the last LF is left in `rest` (bounded by PlayLog::kLongestLine: a longer row is
// dropped up to its LF, flagged by `skipping`).
class RowSplitter {
 public:
  template <typename Row>
  void Feed(std::string_view bytes, Row&& row) {
    while (!bytes.empty()) {
      const size_t end = bytes.find('\n');
      const std::string_view piece = bytes.substr(0, end);
      if (!skipping_) {
        if (rest_.size() + piece.size() > PlayLog::kLongestLine) {
          skipping_ = true;
          rest_.clear();
        } else if (end != std::string_view::npos && rest_.empty()) {
          row(piece);
        } else {
          rest_.append(piece);
          if (end != std::string_view::npos) row(std::string_view(rest_));
        }
      }
      if (end == std::string_view::npos) return;
      rest_.clear();
      skipping_ = false;
      bytes.remove_prefix(end + 1);
    }
  }

 private:
  std::string rest_;
  bool skipping_ = false;
};

template <typename Visit>
void VisitPlays(std::string_view row, Visit& visit) {
  if (std::optional<PlayRecord> play = play_log_format::DecodeLine(row)) visit(*play);
}

}  // namespace

std::string PlayLog::PathBeside(const std::string& resultsPath) {
  const size_t slash = resultsPath.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "" : resultsPath.substr(0, slash + 1);
  return folder + std::string(play_log_format::kFileName);
}

PlayLog::PlayLog(std::unique_ptr<FileSystem> fileSystem, int64_t attemptLimit)
    : access_(std::move(fileSystem), attemptLimit, kStoreName, store_io::kMaxFileBytes,
              BeginsWithHeader) {}

StoreResult<bool> PlayLog::Append(const PlayRecord& play) {
  if (Path().empty()) return access_.PathNotSet();
  OpenResult opened = access_.FileOpenWrite();
  if (!opened.file && IsNotFound(opened.error)) {
    if (auto failure =
            store_io::CreateStoreFile(access_.Files(), Path(), play_log_format::Header())) {
      return *failure;
    }
    opened = access_.FileOpenWrite();
  }
  if (!opened.file) return StoreError::CannotOpen(opened.error);
  StoreFile& file = *opened.file;
  bool journal = false;
  if (auto failure = access_.LookForJournal(journal)) return *failure;
  if (journal) {
    // A rewrite was cut off: it is finished (or set aside) before anything is appended to it.
    store_io::FileBytes bytes;
    if (auto failure = access_.ReadForChange(opened, bytes)) return *failure;
  }
  uint64_t size = 0;
  if (const int error = file.Size(size); error != 0) return StoreError::CannotRead(error);
  std::string line = play_log_format::EncodeLine(play);
  if (size == 0) {
    // Made in place by a file system that cannot publish, and left empty by a crash.
    line.insert(0, play_log_format::Header());
  } else {
    char last = 0;
    size_t done = 0;
    if (const int error = file.ReadAt(size - 1, &last, 1, done); error != 0 || done != 1) {
      return StoreError::CannotRead(error != 0 ? error : EIO);
    }
    // A line cut by a crash stays a line of its own, which readers pass over.
    if (last != '\n') line.insert(0, "\r\n");
  }
  int error = file.WriteAt(size, line);
  if (error == 0) error = file.Flush();
  if (error != 0) {
    // Whatever part of the line arrived is taken back where the file lets it.
    static_cast<void>(file.Truncate(size));
    static_cast<void>(file.Flush());
    return StoreError::CannotWrite(error);
  }
  if (const int closed = file.Close(); closed != 0) return StoreError::CannotWrite(closed);
  return true;
}

StoreResult<bool> PlayLog::Read(const std::function<void(const PlayRecord&)>& visit) {
  if (Path().empty()) return access_.PathNotSet();
  const OpenResult opened = access_.FileOpenRead();
  if (!opened.file && IsNotFound(opened.error)) return false;
  if (!opened.file) return StoreError::CannotOpen(opened.error);
  bool journal = false;
  if (auto failure = access_.LookForJournal(journal)) return *failure;
  RowSplitter rows;
  const auto row = [&](std::string_view text) { VisitPlays(text, visit); };
  if (journal) {
    store_io::FileBytes bytes;
    if (auto failure = access_.ReadStore(opened, bytes)) return *failure;
    rows.Feed(bytes.View(), row);
  } else {
    std::vector<char> piece(kReadPiece);
    for (uint64_t offset = 0;;) {
      size_t done = 0;
      if (const int error = opened.file->ReadAt(offset, piece.data(), piece.size(), done);
          error != 0) {
        return StoreError::CannotRead(error);
      }
      if (done == 0) break;
      offset += done;
      rows.Feed(std::string_view(piece.data(), done), row);
    }
  }
  if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
  return true;
}

StoreResult<int64_t> PlayLog::RenamePupil(std::string_view oldNick, std::string_view newNick) {
  const std::string renamed(newNick);
  return RewritePlays([&](PlayRecord& play) {
    if (!SameText(play.Nick, oldNick)) return false;
    play.Nick = renamed;
    return true;
  });
}

StoreResult<int64_t> PlayLog::RemovePupil(std::string_view nick) {
  return RewritePlays([&](PlayRecord& play) {
    if (!SameText(play.Nick, nick)) return false;
    play.Nick.clear();
    return true;
  });
}

StoreResult<int64_t> PlayLog::RewritePlays(const std::function<bool(PlayRecord&)>& change) {
  if (Path().empty()) return access_.PathNotSet();
  OpenResult opened;
  store_io::FileBytes bytes;
  if (auto failure = access_.OpenForChange(opened, bytes)) {
    if (!opened.file && IsNotFound(opened.error)) return int64_t{0};
    return *failure;
  }
  const std::string_view before = bytes.View();
  std::string after;
  after.reserve(before.size());
  int64_t changed = 0;
  for (size_t at = 0; at < before.size();) {
    const size_t end = before.find('\n', at);
    if (end == std::string_view::npos) {
      // A line cut by a crash stays as it is.
      after.append(before.substr(at));
      break;
    }
    const std::string_view row = before.substr(at, end - at);
    std::optional<PlayRecord> play = play_log_format::DecodeLine(row);
    if (play && change(*play)) {
      ++changed;
      if (!play->Nick.empty()) after += play_log_format::EncodeLine(*play);
    } else {
      after.append(before.substr(at, end + 1 - at));
    }
    at = end + 1;
  }
  if (changed == 0) {
    if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
    return int64_t{0};
  }
  // The journal never shortens a file: a shorter log is filled up to its old length with one
  // row of blanks, which readers pass over, and cut to its length afterwards.
  const uint64_t keptSize = after.size();
  if (after.size() < before.size()) {
    after.append(before.size() - after.size() - 1, ' ');
    after += '\n';
  }
  if (auto failure = access_.Commit(*opened.file, before, {{0, after}})) return *failure;
  if (keptSize < after.size()) CutPadding(keptSize, after.size());
  return changed;
}

void PlayLog::CutPadding(uint64_t keptSize, uint64_t paddedSize) {
  OpenResult opened = access_.FileOpenWrite();
  if (!opened.file) return;
  bool journal = true;
  uint64_t size = 0;
  if (access_.LookForJournal(journal) || journal || opened.file->Size(size) != 0 ||
      size != paddedSize) {
    return;
  }
  std::string tail(static_cast<size_t>(paddedSize - keptSize), '\0');
  size_t done = 0;
  if (opened.file->ReadAt(keptSize, tail.data(), tail.size(), done) != 0 || done != tail.size() ||
      tail.back() != '\n' || tail.find_first_not_of(' ') != tail.size() - 1) {
    return;
  }
  // Cut short by a crash, the blanks left are a cut line, which the next append ends.
  if (opened.file->Truncate(keptSize) == 0) static_cast<void>(opened.file->Flush());
  static_cast<void>(opened.file->Close());
}

}  // namespace zunta
