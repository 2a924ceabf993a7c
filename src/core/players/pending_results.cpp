/*
 * Keeps a list of wins in a store file of its own: a fixed magic, then one array of tagged values
 * that holds the whole list. Add, MarkWriting and Remove pass a small edit to Change, which opens
 * the file, decodes the list, runs the edit and commits the list encoded anew; Wins opens it the
 * same way but only reads. No list is kept between calls, so each call sees what the file holds at
 * that moment. Add does not return the id it gives a win: a caller learns it from Wins and names
 * the win by it to MarkWriting and Remove.
 */
#include "core/players/pending_results.h"

#include <cerrno>
#include <utility>

#include "core/files/application_id.h"
#include "core/store/store_io.h"
#include "core/store/store_layout.h"
#include "core/store/tagged_value.h"

namespace zunta {

namespace {

constexpr const char* kStoreName = "Pending";
// Not the stores' magic: no program that reads vgames.ctr may take this file for one.
constexpr std::string_view kMagic{"2008 Quarn ZUNTA Pending\r\n\0\0\0", 29};
// Six fields of the win itself and five for each of its two sets of figures: 6 + 5 + 5 = 16.
// EntryFrom refuses an entry of any other size, so a field added to EntryValue must be counted
// here too.
constexpr size_t kFields = 16;

TaggedValue::Values FiguresValues(const PairFigures& figures) {
  return {TaggedValue::FromInteger(figures.present ? 1 : 0),
          TaggedValue::FromCurrency(figures.best), TaggedValue::FromDouble(figures.average),
          TaggedValue::FromLong(figures.result), TaggedValue::FromLong(figures.wins)};
}

// Reads the five fields from `at` on, in the order FiguresValues writes them. The indexes are not
// checked here: the caller must know that at + 4 is inside the array. One field of another type
// refuses the whole set.
std::optional<PairFigures> FiguresFrom(const TaggedValue::Values& fields, size_t at) {
  const auto present = fields[at].IntegerValue();
  const auto best = fields[at + 1].CurrencyValue();
  const auto average = fields[at + 2].DoubleValue();
  const auto result = fields[at + 3].LongValue();
  const auto wins = fields[at + 4].LongValue();
  if (!present || !best || !average || !result || !wins) return std::nullopt;
  return PairFigures{*present != 0, *best, *average, *result, *wins};
}

// The order of the fields is the file's format; EntryFrom reads them by position.
TaggedValue EntryValue(const PendingWin& win) {
  TaggedValue::Values fields;
  fields.reserve(kFields);
  fields.push_back(TaggedValue::FromText(win.Id));
  fields.push_back(TaggedValue::FromText(win.Nick));
  fields.push_back(TaggedValue::FromText(win.Game));
  fields.push_back(TaggedValue::FromCurrency(win.Time));
  fields.push_back(TaggedValue::FromLong(win.Result));
  fields.push_back(TaggedValue::FromInteger(win.Writing ? 1 : 0));
  for (const PairFigures* figures : {&win.Before, &win.After}) {
    for (TaggedValue& value : FiguresValues(*figures)) fields.push_back(std::move(value));
  }
  return TaggedValue::FromValues(std::move(fields));
}

std::optional<PendingWin> EntryFrom(const TaggedValue& value) {
  const TaggedValue::Values* fields = value.ValueArray();
  if (fields == nullptr || fields->size() != kFields) return std::nullopt;
  PendingWin win;
  const auto id = (*fields)[0].TextValue();
  const auto nick = (*fields)[1].TextValue();
  const auto game = (*fields)[2].TextValue();
  const auto time = (*fields)[3].CurrencyValue();
  const auto result = (*fields)[4].LongValue();
  const auto writing = (*fields)[5].IntegerValue();
  // The sets follow the six fields of the win: Before takes 6 to 10, After takes 11 to 15.
  const auto before = FiguresFrom(*fields, 6);
  const auto after = FiguresFrom(*fields, 11);
  if (!id || !nick || !game || !time || !result || !writing || !before || !after) {
    return std::nullopt;
  }
  return PendingWin{*id, *nick, *game, *time, *result, *writing != 0, *before, *after};
}

}  // namespace

// Bytes after the decoded array are not looked at. One entry that cannot be read refuses the whole
// list rather than being skipped, since the next change writes back only what was read here and
// would lose it.
std::optional<std::vector<PendingWin>> ReadPendingList(std::string_view content) {
  if (content.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const std::optional<DecodedValue> decoded = DecodeTaggedValue(content, store_layout::kListOffset);
  if (!decoded) return std::nullopt;
  const TaggedValue::Values* elements = decoded->value.ValueArray();
  if (elements == nullptr || elements->empty() || elements->front().Tag() != ValueTag::kEmpty) {
    return std::nullopt;
  }
  std::vector<PendingWin> wins;
  wins.reserve(elements->size() - 1);
  // Element 0 is an empty placeholder, so an array of three elements holds two wins and a list
  // without wins still has one element.
  for (size_t i = 1; i < elements->size(); ++i) {
    std::optional<PendingWin> win = EntryFrom((*elements)[i]);
    if (!win) return std::nullopt;
    wins.push_back(std::move(*win));
  }
  return wins;
}

namespace {

std::optional<std::string> EncodeList(const std::vector<PendingWin>& wins) {
  TaggedValue::Values elements;
  elements.reserve(wins.size() + 1);
  // The placeholder that ReadPendingList demands at the front.
  elements.emplace_back();
  for (const PendingWin& win : wins) elements.push_back(EntryValue(win));
  std::string bytes;
  if (!EncodeTaggedValue(TaggedValue::FromValues(std::move(elements)), bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

std::string EncodePendingFile(const std::vector<PendingWin>& wins) {
  std::string file(kMagic);
  // Zeros fill the gap after the magic, so that the list begins at the offset where
  // ReadPendingList decodes it.
  file.resize(store_layout::kListOffset, '\0');
  return file + EncodeList(wins).value_or(std::string());
}

PendingResults::PendingResults(std::unique_ptr<FileSystem> fileSystem, int64_t attemptLimit)
    : access_(std::move(fileSystem), attemptLimit, kStoreName, store_io::kMaxPlayersFileBytes,
              [](std::string_view content) { return ReadPendingList(content).has_value(); }) {}

// `opened` is filled even when this fails: Change and Wins look at its error to tell a missing
// file from a real failure.
std::optional<StoreError> PendingResults::OpenList(bool create, OpenResult& opened,
                                                   store_io::FileBytes& bytes,
                                                   std::vector<PendingWin>& wins) {
  if (access_.Path().empty()) return access_.PathNotSet();
  opened = access_.FileOpenWrite();
  // Only a missing file is created, with an empty list, and then opened again; any other failure
  // to open goes on to ReadForChange as it is.
  if (!opened.file && IsNotFound(opened.error) && create) {
    if (auto failure =
            store_io::CreateStoreFile(access_.Files(), access_.Path(), EncodePendingFile({}))) {
      return failure;
    }
    opened = access_.FileOpenWrite();
  }
  if (auto failure = access_.ReadForChange(opened, bytes)) return failure;
  std::optional<std::vector<PendingWin>> read = ReadPendingList(bytes.View());
  if (!read) return access_.InvalidFile();
  wins = std::move(*read);
  return std::nullopt;
}

std::optional<StoreError> PendingResults::CommitList(StoreFile& file,
                                                     const store_io::FileBytes& before,
                                                     const std::vector<PendingWin>& wins) {
  const std::optional<std::string> list = EncodeList(wins);
  if (!list) return StoreError::CannotWrite(EOVERFLOW);
  // The patch only points into `list`, which therefore has to live until Commit returns. It starts
  // at the list's offset, so the magic before it stays untouched.
  return access_.Commit(file, before.View(), {{store_layout::kListOffset, *list}});
}

// True means that the edit was committed; false means that `change` declined or, without `create`,
// that there is no file. What a declining edit did to the vector is dropped.
StoreResult<bool> PendingResults::Change(
    bool create, const std::function<bool(std::vector<PendingWin>&)>& change) {
  OpenResult opened;
  store_io::FileBytes bytes;
  std::vector<PendingWin> wins;
  if (auto failure = OpenList(create, opened, bytes, wins)) {
    // A missing file holds no win to change.
    if (!create && !opened.file && IsNotFound(opened.error)) return false;
    return *failure;
  }
  if (!change(wins)) {
    if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
    return false;
  }
  if (auto failure = CommitList(*opened.file, bytes, wins)) return *failure;
  return true;
}

StoreResult<bool> PendingResults::Add(std::string_view nick, std::string_view game, Currency time,
                                      int32_t result) {
  PendingWin win;
  win.Id = NewApplicationId();
  win.Nick = std::string(nick);
  win.Game = std::string(game);
  win.Time = time;
  win.Result = result;
  // Without an id the win could not be named later, so the call fails before the file is opened or
  // created.
  if (win.Id.empty()) return StoreError::CannotWrite(EAGAIN);
  return Change(true, [&](std::vector<PendingWin>& wins) {
    // Equal wins are not merged: the same nick and game added twice give two entries with their
    // own ids. Moving `win` out is fine because Change runs the edit at most once.
    wins.push_back(std::move(win));
    return true;
  });
}

StoreResult<std::vector<PendingWin>> PendingResults::Wins() {
  // Read as a change reads, under the exclusive lock: a journal that a killed instance left is
  // finished here, so that a flush that finds nothing to do leaves the file tidy too. The file
  // is this machine's own and small; no reader waits long for it.
  OpenResult opened;
  store_io::FileBytes bytes;
  std::vector<PendingWin> wins;
  if (auto failure = OpenList(false, opened, bytes, wins)) {
    if (!opened.file && IsNotFound(opened.error)) return std::vector<PendingWin>();
    return *failure;
  }
  if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
  return wins;
}

// Marking an entry again replaces both sets of figures. False when no entry has the id.
StoreResult<bool> PendingResults::MarkWriting(std::string_view id, const PairFigures& before,
                                              const PairFigures& after) {
  return Change(false, [&](std::vector<PendingWin>& wins) {
    for (PendingWin& win : wins) {
      if (win.Id != id) continue;
      win.Writing = true;
      win.Before = before;
      win.After = after;
      return true;
    }
    return false;
  });
}

StoreResult<bool> PendingResults::Remove(std::string_view id) {
  return Change(false, [&](std::vector<PendingWin>& wins) {
    for (auto it = wins.begin(); it != wins.end(); ++it) {
      if (it->Id != id) continue;
      wins.erase(it);
      // Returns at once, as erase has made `it` invalid. Removing the last win leaves the file in
      // place with an empty list.
      return true;
    }
    return false;
  });
}

}  // namespace zunta
