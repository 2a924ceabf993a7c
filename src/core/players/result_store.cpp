#include "core/players/result_store.h"

#include <cerrno>
#include <limits>
#include <optional>
#include <utility>

#include "core/players/code_page_matcher.h"
#include "core/players/result_list.h"
#include "core/store/store_io.h"
#include "core/store/store_layout.h"
#include "core/text/code_page.h"
#include "core/text/little_endian.h"
#include "core/text/rounding.h"

namespace zunta {

namespace {

constexpr const char* kStoreName = "LRNSess";

// A reading member's walk over the records, in list order: `visit(const RecordView&)` for each,
// its texts valid only during the call. Without a journal beside the file, the open file is read
// in windows as it is walked; with one, it is read whole as ReadStore gives it. nullopt, or
// StoreError 8, 11 (also for a damaged file, after some records may have been visited).
template <typename Visit>
std::optional<StoreError> ReadRecords(StoreAccess& access, Visit&& visit) {
  const OpenResult opened = access.FileOpenRead();
  if (!opened.file) return StoreError::CannotOpen(opened.error);
  bool journal = false;
  if (auto failure = access.LookForJournal(journal)) return failure;
  if (journal) {
    store_io::FileBytes bytes;
    if (auto failure = access.ReadStore(opened, bytes)) return failure;
    if (auto failure = store_io::CloseAfterReading(*opened.file)) return failure;
    if (!result_list::Scan(bytes.View(), visit)) return StoreError::Damaged();
    return std::nullopt;
  }
  const result_list::FileScan scan = result_list::ScanFile(*opened.file, access.SizeLimit(), visit);
  if (scan.error != 0) return StoreError::CannotRead(scan.error);
  if (auto failure = store_io::CloseAfterReading(*opened.file)) return failure;
  if (!scan.shape) return StoreError::Damaged();
  return std::nullopt;
}

}  // namespace

LRNSesss::LRNSesss(std::unique_ptr<FileSystem> fileSystem, int64_t attemptLimit)
    : access_(
          std::move(fileSystem), attemptLimit, kStoreName, store_io::kMaxFileBytes,
          [](std::string_view content) {
            return result_list::Scan(content, [](const result_list::RecordView&) {}).has_value();
          }) {}

StoreResult<bool> LRNSesss::Init() {
  store_io::FileBytes magic;
  const auto newFile = [] { return store_layout::NewFileHeader() + result_list::NewList(); };
  // Only the magic matters here: the list is not read.
  if (auto failure = access_.ReadForInit(newFile, store_layout::kMagic.size(), magic)) {
    return *failure;
  }
  if (!store_layout::HasMagic(magic.View())) return access_.InvalidFile();
  return true;
}

StoreResult<bool> LRNSesss::GameAdd(std::string_view nick, std::string_view game, Currency best,
                                    int32_t result, bool& isBest) {
  isBest = false;
  // IsBest tells what the comparison found also when the write then fails.
  const auto stored = GameAddWithRecords(nick, game, best, result, [&](const StoredWin& win) {
    isBest = win.isBest;
    return std::optional<StoreError>();
  });
  if (!stored.Ok()) return stored.Error();
  return true;
}

namespace {

// The game's absolute record as BestAbs finds it, one record after another in list order.
struct GameRecord {
  Currency best;
  std::string_view holder;  // code-page bytes
  void Take(Currency recordBest, std::string_view nick) {
    if (best == Currency() || recordBest < best) {
      best = recordBest;
      holder = nick;
    }
  }
};

PairFigures FiguresOf(const result_list::RecordView& record) {
  return {true, record.Best(), record.AverageValue(), record.Result(), record.Wins()};
}

}  // namespace

StoreResult<StoredWin> LRNSesss::GameAddWithRecords(std::string_view nick, std::string_view game,
                                                    Currency best, int32_t result,
                                                    const WinCheck& beforeWrite) {
  OpenResult opened;
  store_io::FileBytes bytes;
  if (auto failure = access_.OpenForChange(opened, bytes)) return *failure;
  StoreFile& file = *opened.file;
  const std::string_view content = bytes.View();

  const CodePageMatcher nickMatcher(nick);
  const CodePageMatcher gameMatcher(game);
  std::optional<result_list::RecordView> found;
  GameRecord before;
  GameRecord after;  // with the pair's record as the play leaves it
  const auto shape = result_list::Scan(content, [&](const result_list::RecordView& record) {
    if (!gameMatcher.MatchesInRecord(record.game)) return;
    Currency recordBest = record.Best();
    before.Take(recordBest, record.nick);
    if (!found && nickMatcher.MatchesInRecord(record.nick)) {
      found = record;
      if (best < recordBest) recordBest = best;
    }
    after.Take(recordBest, record.nick);
  });
  if (!shape) return StoreError::Damaged();

  StoredWin win;
  win.previousGameBest = before.best;
  win.previousHolder = FromCodePage(before.holder);
  std::optional<std::string> record;
  if (!found) {
    if (shape->count == std::numeric_limits<int32_t>::max()) return StoreError::Damaged();
    record = result_list::EncodeNewRecord(nickMatcher.Bytes(), gameMatcher.Bytes(), best, result);
    after.Take(best, nickMatcher.Bytes());
    win.after = {true, best, best.ToDouble(), result, 1};
    win.personalBest = best;
  } else {
    if (found->Wins() == std::numeric_limits<int32_t>::max()) return StoreError::Damaged();
    win.before = FiguresOf(*found);
    Currency newBest = found->Best();
    int32_t newResult = found->Result();
    if (best < newBest) {
      newBest = best;
      newResult = result;
      win.isBest = true;
    }
    const double average =
        static_cast<double>(RoundHalfEven((found->AverageValue() + best.ToDouble()) / 2.0));
    record = result_list::EncodeUpdatedRecord(found->nick, found->game, newBest, average, newResult,
                                              found->Wins() + 1);
    win.after = {true, newBest, average, newResult, found->Wins() + 1};
    win.personalBest = newBest;
  }
  win.gameBest = after.best;
  win.gameHolder = FromCodePage(after.holder);
  if (!record) return StoreError::CannotWrite(EOVERFLOW);
  if (beforeWrite) {
    if (auto refused = beforeWrite(win)) return *refused;
  }

  std::optional<StoreError> failure;
  if (!found) {
    // The record goes behind the list before the count grows: cut off in between, the file
    // still holds the old list whole.
    const std::string count = result_list::EncodeCount(shape->count + 1);
    failure = access_.Commit(file, content, {{shape->end, *record}, {shape->countOffset, count}});
  } else if (record->size() == found->end - found->begin) {
    failure = access_.Commit(file, content, {{found->begin, *record}});
  } else {
    // The record grew (its first update widens two fields): everything after it moves. The
    // moved records are written from the bytes read, which stay as they were, rather than from a
    // copy: on a long list that copy was a few megabytes to allocate and fill for every first
    // update.
    const size_t moved = found->begin + record->size();
    failure = access_.Commit(
        file, content,
        {{found->begin, *record}, {moved, content.substr(found->end, shape->end - found->end)}});
  }
  if (failure) return *failure;
  return win;
}

StoreResult<PairFigures> LRNSesss::PairGet(std::string_view nick, std::string_view game) {
  const CodePageMatcher nickMatcher(nick);
  const CodePageMatcher gameMatcher(game);
  PairFigures figures;
  if (auto failure = ReadRecords(access_, [&](const result_list::RecordView& record) {
        if (!figures.present && nickMatcher.MatchesInRecord(record.nick) &&
            gameMatcher.MatchesInRecord(record.game)) {
          figures = FiguresOf(record);
        }
      })) {
    return *failure;
  }
  return figures;
}

StoreResult<bool> LRNSesss::GameRemove(std::string_view nick) {
  OpenResult opened;
  store_io::FileBytes bytes;
  if (auto failure = access_.OpenForChange(opened, bytes)) return *failure;
  StoreFile& file = *opened.file;
  const std::string_view content = bytes.View();

  const CodePageMatcher nickMatcher(nick);
  std::optional<size_t> firstRemoved;
  int32_t removed = 0;
  std::string tail;
  const auto shape = result_list::Scan(content, [&](const result_list::RecordView& record) {
    if (nickMatcher.MatchesInRecord(record.nick)) {
      if (!firstRemoved) firstRemoved = record.begin;
      ++removed;
    } else if (firstRemoved) {
      tail.append(content.substr(record.begin, record.end - record.begin));
    }
  });
  if (!shape) return StoreError::Damaged();
  if (!firstRemoved) {
    if (auto failure = store_io::CloseAfterReading(file)) return *failure;
    return false;
  }
  // The list never shrinks the file: what lay behind its new end stays and is never read.
  const std::string count = result_list::EncodeCount(shape->count - removed);
  if (auto failure =
          access_.Commit(file, content, {{*firstRemoved, tail}, {shape->countOffset, count}})) {
    return *failure;
  }
  return true;
}

StoreResult<bool> LRNSesss::GetStat(std::string_view nick, std::string_view game, Currency& best,
                                    Currency& average, int32_t& result, int32_t& wins) {
  const CodePageMatcher nickMatcher(nick);
  const CodePageMatcher gameMatcher(game);
  // Plain values rather than a ResultRecord, whose texts would make the walk's every step
  // heavier for the one record that matches.
  bool found = false;
  Currency foundBest;
  Currency foundAverage;
  int32_t foundResult = 0;
  int32_t foundWins = 0;
  if (auto failure = ReadRecords(access_, [&](const result_list::RecordView& record) {
        if (!found && nickMatcher.MatchesInRecord(record.nick) &&
            gameMatcher.MatchesInRecord(record.game)) {
          found = true;
          foundBest = record.Best();
          foundAverage = record.Average();
          foundResult = record.Result();
          foundWins = record.Wins();
        }
      })) {
    return *failure;
  }
  best = foundBest;
  average = foundAverage;
  result = foundResult;
  wins = foundWins;
  return true;
}

StoreResult<bool> LRNSesss::BestAbs(std::string_view game, Currency& best, std::string& nick) {
  best = Currency();
  nick.clear();
  const CodePageMatcher gameMatcher(game);
  Currency lowest;
  std::string holder;
  if (auto failure = ReadRecords(access_, [&](const result_list::RecordView& record) {
        if (!gameMatcher.MatchesInRecord(record.game)) return;
        if (const Currency recordBest = record.Best();
            lowest == Currency() || recordBest < lowest) {
          lowest = recordBest;
          holder.assign(record.nick);
        }
      })) {
    return *failure;
  }
  best = lowest;
  nick = FromCodePage(holder);
  return true;
}

StoreResult<std::vector<ResultRecord>> LRNSesss::RecordsGet() {
  std::vector<ResultRecord> records;
  // Each record is made where it stays, rather than made once and copied.
  if (auto failure = ReadRecords(access_, [&](const result_list::RecordView& record) {
        records.push_back({FromCodePage(record.nick), FromCodePage(record.game), record.Best(),
                           record.Average(), record.Result(), record.Wins()});
      })) {
    return *failure;
  }
  return records;
}

StoreResult<bool> LRNSesss::RecordsVisit(const std::function<void(const ResultRecord&)>& visit) {
  ResultRecord each;
  if (auto failure = ReadRecords(access_, [&](const result_list::RecordView& record) {
        each.Nick = FromCodePage(record.nick);
        each.Game = FromCodePage(record.game);
        each.Best = record.Best();
        each.Average = record.Average();
        each.Result = record.Result();
        each.Wins = record.Wins();
        visit(each);
      })) {
    return *failure;
  }
  return true;
}

StoreResult<bool> LRNSesss::GameRename(std::string_view oldNick, std::string_view newNick) {
  const CodePageMatcher oldMatcher(oldNick);
  const CodePageMatcher newMatcher(newNick);
  const std::string& newBytes = newMatcher.Bytes();
  if (newBytes.size() > std::numeric_limits<uint16_t>::max()) {
    return StoreError::CannotWrite(EOVERFLOW);
  }
  OpenResult opened;
  store_io::FileBytes bytes;
  if (auto failure = access_.OpenForChange(opened, bytes)) return *failure;
  StoreFile& file = *opened.file;
  const std::string_view content = bytes.View();

  // A record's pseudonym is its first value: its length stands at offset 14, its bytes from 16.
  constexpr size_t kNickLength = 14;
  constexpr size_t kNickBytes = 16;
  std::optional<size_t> firstRenamed;
  std::string tail;
  const auto shape = result_list::Scan(content, [&](const result_list::RecordView& record) {
    const std::string_view whole = content.substr(record.begin, record.end - record.begin);
    if (oldMatcher.MatchesInRecord(record.nick)) {
      if (!firstRenamed) firstRenamed = record.begin;
      tail.append(whole.substr(0, kNickLength));
      char length[2];
      little_endian::Store(length, static_cast<uint16_t>(newBytes.size()));
      tail.append(length, sizeof length);
      tail.append(newBytes);
      tail.append(whole.substr(kNickBytes + record.nick.size()));
    } else if (firstRenamed) {
      tail.append(whole);
    }
  });
  if (!shape) return StoreError::Damaged();
  if (!firstRenamed) {
    if (auto failure = store_io::CloseAfterReading(file)) return *failure;
    return false;
  }
  // A shorter list leaves bytes behind its end, which no reader looks at, as a removal does.
  if (auto failure = access_.Commit(file, content, {{*firstRenamed, tail}})) return *failure;
  return true;
}

}  // namespace zunta
