#include "core/players/player_registry.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "core/players/code_page_matcher.h"
#include "core/players/code_page_order.h"
#include "core/store/store_io.h"
#include "core/store/store_layout.h"
#include "core/store/tagged_value.h"
#include "core/text/code_page.h"
#include "core/text/little_endian.h"

namespace zunta {

namespace {

constexpr const char* kStoreName = "LRNUsers";
// The built-in pseudonym as the file holds it.
const std::string& BuiltInBytes() {
  static const std::string bytes = ToCodePage(LRNUsers::kBuiltIn);
  return bytes;
}

// The 16-bit tag of the value at offset, or nullopt when the file ends before it.
std::optional<uint16_t> TagAt(std::string_view file, size_t offset) {
  if (file.size() < offset + 2) return std::nullopt;
  return little_endian::Load<uint16_t>(file.data() + offset);
}

// The pseudonym list of a whole file's bytes, as code-page texts; nullopt when the file lacks the
// magic or its list is not an array of texts with an entry 0.
std::optional<TaggedValue::Texts> ReadList(std::string_view file) {
  if (!store_layout::HasMagic(file)) return std::nullopt;
  // Only an array of texts is a list: anything else is refused before it is decoded.
  if (TagAt(file, store_layout::kListOffset) != static_cast<uint16_t>(ValueTag::kTextArray)) {
    return std::nullopt;
  }
  std::optional<DecodedValue> decoded = DecodeTaggedValue(file, store_layout::kListOffset);
  if (!decoded) return std::nullopt;
  const TaggedValue::Texts* texts = decoded->value.TextArray();
  if (texts == nullptr || texts->empty()) return std::nullopt;
  return *texts;
}

// Where a list written at `offset` over the file's bytes `before` changes them: from its first
// changed byte to where the two agree again, and from the next change to the list's end. An add
// or a remove changes the count and everything from its place on; entries before it stay, and
// need neither a journal nor a write. `list` must outlive the patches, which point into it.
std::vector<Patch> ChangedParts(std::string_view before, size_t offset, std::string_view list) {
  const std::string_view old = before.size() > offset ? before.substr(offset) : std::string_view();
  // The first place from `from` on where the list differs from the old bytes (list.size(): none).
  const auto differs = [&](size_t from) {
    const size_t common = std::min(old.size(), list.size());
    if (from >= common) return std::min(from, list.size());
    const auto [at, unused] = std::mismatch(list.begin() + static_cast<std::ptrdiff_t>(from),
                                            list.begin() + static_cast<std::ptrdiff_t>(common),
                                            old.begin() + static_cast<std::ptrdiff_t>(from));
    return static_cast<size_t>(at - list.begin());
  };
  // A run this long of equal bytes ends the first part, when it begins soon after the first change
  // (the count); otherwise everything from the first change on is written.
  constexpr size_t kAgreed = 16;
  constexpr size_t kLookAhead = 64;
  const auto agrees = [&](size_t at) {
    return at + kAgreed <= std::min(old.size(), list.size()) &&
           list.substr(at, kAgreed) == old.substr(at, kAgreed);
  };
  const size_t first = differs(0);
  if (first == list.size()) return {};
  size_t end = first + 1;
  while (end < list.size() && end < first + kLookAhead && !agrees(end)) ++end;
  if (end == list.size() || !agrees(end)) return {{offset + first, list.substr(first)}};
  const size_t second = differs(end);
  if (second == list.size()) return {{offset + first, list.substr(first, end - first)}};
  return {{offset + first, list.substr(first, end - first)},
          {offset + second, list.substr(second)}};
}

std::optional<std::string> EncodeList(TaggedValue::Texts list) {
  std::string bytes;
  if (!EncodeTaggedValue(TaggedValue::FromTexts(std::move(list)), bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

LRNUsers::LRNUsers(std::unique_ptr<FileSystem> fileSystem, int64_t attemptLimit)
    : access_(std::move(fileSystem), attemptLimit, kStoreName, store_io::kMaxPlayersFileBytes,
              [](std::string_view content) { return ReadList(content).has_value(); }),
      UserList() {}

std::optional<StoreError> LRNUsers::ReadListForChange(OpenResult& opened,
                                                      store_io::FileBytes& bytes,
                                                      std::vector<std::string>& list) {
  if (auto failure = access_.OpenForChange(opened, bytes)) return failure;
  std::optional<TaggedValue::Texts> read = ReadList(bytes.View());
  if (!read) return StoreError::Damaged();
  list = std::move(*read);
  list[0] = BuiltInBytes();
  return std::nullopt;
}

std::optional<StoreError> LRNUsers::CommitList(StoreFile& file, const store_io::FileBytes& before,
                                               const std::vector<std::string>& list) {
  const std::optional<std::string> encoded = EncodeList(list);
  if (!encoded) return StoreError::CannotWrite(EOVERFLOW);
  const std::vector<Patch> parts = ChangedParts(before.View(), store_layout::kListOffset, *encoded);
  switch (parts.size()) {
    case 0:
      return store_io::CloseAfterReading(file);
    case 1:
      return access_.Commit(file, before.View(), {parts[0]});
    default:
      return access_.Commit(file, before.View(), {parts[0], parts[1]});
  }
}

void LRNUsers::Remember(std::vector<std::string> codePageList) {
  UserList = std::move(codePageList);
  UserList[0] = BuiltInBytes();
}

std::vector<std::string> LRNUsers::RememberedList() const {
  std::vector<std::string> list;
  list.reserve(UserList.size());
  list.emplace_back(kBuiltIn);
  for (size_t i = 1; i < UserList.size(); ++i) list.push_back(FromCodePage(UserList[i]));
  return list;
}

int32_t LRNUsers::RememberedCount() const {
  return UserList.empty() ? 0 : static_cast<int32_t>(UserList.size()) - 1;
}

std::string LRNUsers::FileCreate() {
  UserList = {BuiltInBytes()};
  return store_layout::NewFileHeader() + *EncodeList({BuiltInBytes()});
}

StoreResult<bool> LRNUsers::Init() {
  store_io::FileBytes bytes;
  if (auto failure =
          access_.ReadForInit([this] { return FileCreate(); }, StoreAccess::kWholeFile, bytes)) {
    return *failure;
  }
  const std::optional<TaggedValue::Texts> list = ReadList(bytes.View());
  // Entry 0 must be the built-in pseudonym exactly, letter case included.
  if (!list || (*list)[0] != BuiltInBytes()) return access_.InvalidFile();
  Remember(std::move(*list));
  return true;
}

int32_t LRNUsers::Count() {
  store_io::FileBytes bytes;
  if (access_.ReadAll(bytes)) return RememberedCount();
  std::optional<TaggedValue::Texts> list = ReadList(bytes.View());
  if (!list) return RememberedCount();
  Remember(std::move(*list));
  return RememberedCount();
}

std::string LRNUsers::Current() {
  const OpenResult opened = access_.OpenOnce(OpenMode::kReadUnlocked);
  store_io::FileBytes bytes;
  if (access_.ReadStore(opened, bytes) || store_io::CloseAfterReading(*opened.file)) return {};
  if (!store_layout::HasMagic(bytes.View())) return {};
  const std::optional<uint16_t> tag = TagAt(bytes.View(), store_layout::kCurrentOffset);
  if (tag != static_cast<uint16_t>(ValueTag::kText)) return {};
  const std::optional<DecodedValue> decoded =
      DecodeTaggedValue(bytes.View(), store_layout::kCurrentOffset);
  if (!decoded) return {};
  return decoded->value.TextValue().value_or(std::string());
}

void LRNUsers::SetCurrent(std::string_view nick) {
  // Every character becomes one byte of the code page, so the first 16 bytes are the first 16
  // characters.
  std::string nickBytes = ToCodePage(nick);
  if (nickBytes.size() > kCurrentLength) nickBytes.resize(kCurrentLength);
  std::string value;
  EncodeTaggedValue(TaggedValue::FromTextBytes(std::move(nickBytes)), value);

  const OpenResult opened = access_.OpenOnce(OpenMode::kWriteExclusive);
  store_io::FileBytes bytes;
  if (access_.ReadForChange(opened, bytes)) return;
  // Only a sound players file is written to: a damaged one keeps its bytes for a closer look.
  if (!ReadList(bytes.View())) {
    opened.file->Close();
    return;
  }
  // Failures are ignored, as the member promises; the journal keeps the file whole either way.
  static_cast<void>(
      access_.Commit(*opened.file, bytes.View(), {{store_layout::kCurrentOffset, value}}));
}

StoreResult<bool> LRNUsers::UserAdd(std::string_view nick) {
  OpenResult opened;
  store_io::FileBytes bytes;
  std::vector<std::string> list;
  if (auto failure = ReadListForChange(opened, bytes, list)) return *failure;

  // Compared in the file's own bytes: a list of a whole school is not converted for one name.
  const CodePageMatcher same(nick);
  // Every entry is compared before the place is chosen: a walk that stops at the first entry
  // sorting after the new pseudonym would miss an equal one further on.
  for (const std::string& entry : list) {
    if (same.Matches(entry)) {
      Remember(std::move(list));
      if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
      return false;
    }
  }
  const CodePageOrder order(nick);
  size_t place = 0;
  while (place < list.size() && !order.SortsBefore(list[place])) ++place;
  // A pseudonym that sorts before the built-in one, or after every entry, goes to the end.
  if (place == 0) place = list.size();
  const auto at = list.begin() + static_cast<std::ptrdiff_t>(place);
  list.insert(at, same.Bytes());
  auto failure = CommitList(*opened.file, bytes, list);
  // The working list is the one in the file: without the name when it was not written.
  if (failure) list.erase(list.begin() + static_cast<std::ptrdiff_t>(place));
  Remember(std::move(list));
  if (failure) return *failure;
  return true;
}

StoreResult<bool> LRNUsers::UserRemove(std::string_view nick) {
  const CodePageMatcher same(nick);
  if (same.Matches(BuiltInBytes())) return false;

  OpenResult opened;
  store_io::FileBytes bytes;
  std::vector<std::string> list;
  if (auto failure = ReadListForChange(opened, bytes, list)) return *failure;

  size_t found = 1;
  while (found < list.size() && !same.Matches(list[found])) ++found;
  if (found == list.size()) {
    Remember(std::move(list));
    if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
    return false;
  }
  std::string removed = std::move(list[found]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(found));
  // The shorter list is written over the longer one; the file keeps its length, and a reader stops
  // at the list's last element.
  auto failure = CommitList(*opened.file, bytes, list);
  if (failure) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(found), std::move(removed));
  }
  Remember(std::move(list));
  if (failure) return *failure;
  return true;
}

StoreResult<std::vector<std::string>> LRNUsers::UsersGet() {
  store_io::FileBytes bytes;
  if (auto failure = access_.ReadAll(bytes)) return *failure;
  std::optional<TaggedValue::Texts> list = ReadList(bytes.View());
  if (!list) return StoreError::Damaged();
  Remember(std::move(*list));
  return RememberedList();
}

}  // namespace zunta
