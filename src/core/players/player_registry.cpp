#include "core/players/player_registry.h"

#include <cerrno>
#include <utility>

#include "core/store/store_io.h"
#include "core/store/store_layout.h"
#include "core/store/tagged_value.h"
#include "core/text/code_page.h"
#include "core/text/little_endian.h"
#include "core/text/text_order.h"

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

std::optional<std::string> EncodeList(TaggedValue::Texts list) {
  std::string bytes;
  if (!EncodeTaggedValue(TaggedValue::FromTexts(std::move(list)), bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

LRNUsers::LRNUsers(std::unique_ptr<FileSystem> fileSystem, int64_t attemptLimit)
    : access_(std::move(fileSystem), attemptLimit, kStoreName, store_io::kMaxPlayersFileBytes,
              [](std::string_view content) { return ReadList(content).has_value(); }),
      UserList{std::string(kBuiltIn)} {}

std::optional<StoreError> LRNUsers::ReadListForChange(OpenResult& opened,
                                                      store_io::FileBytes& bytes,
                                                      std::vector<std::string>& list) {
  if (auto failure = access_.OpenForChange(opened, bytes)) return failure;
  std::optional<TaggedValue::Texts> read = ReadList(bytes.View());
  if (!read) return StoreError::Damaged();
  list = std::move(*read);
  list[0] = BuiltInBytes();
  Remember(list);
  return std::nullopt;
}

std::optional<StoreError> LRNUsers::CommitList(StoreFile& file, const store_io::FileBytes& before,
                                               const std::vector<std::string>& list) {
  const std::optional<std::string> encoded = EncodeList(list);
  if (!encoded) return StoreError::CannotWrite(EOVERFLOW);
  if (auto failure = access_.Commit(file, before.View(), {{store_layout::kListOffset, *encoded}})) {
    return failure;
  }
  Remember(list);
  return std::nullopt;
}

void LRNUsers::Remember(const std::vector<std::string>& codePageList) {
  UserList.clear();
  UserList.reserve(codePageList.size());
  UserList.emplace_back(kBuiltIn);
  for (size_t i = 1; i < codePageList.size(); ++i)
    UserList.push_back(FromCodePage(codePageList[i]));
}

std::string LRNUsers::FileCreate() {
  UserList = {std::string(kBuiltIn)};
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
  Remember(*list);
  return true;
}

int32_t LRNUsers::Count() {
  const auto known = static_cast<int32_t>(UserList.size()) - 1;
  store_io::FileBytes bytes;
  if (access_.ReadAll(bytes)) return known;
  const std::optional<TaggedValue::Texts> list = ReadList(bytes.View());
  if (!list) return known;
  Remember(*list);
  return static_cast<int32_t>(UserList.size()) - 1;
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

  std::string nickBytes = ToCodePage(nick);
  const std::string nickText = FromCodePage(nickBytes);
  // Every entry is compared before the place is chosen: a walk that stops at the first entry
  // sorting after the new pseudonym would miss an equal one further on.
  for (const std::string& entry : UserList) {
    if (SameText(nickText, entry)) {
      if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
      return false;
    }
  }
  size_t place = 0;
  while (place < UserList.size() && !SortsBefore(nickText, UserList[place])) ++place;
  // A pseudonym that sorts before the built-in one, or after every entry, goes to the end.
  if (place == 0 || place == UserList.size()) {
    list.push_back(std::move(nickBytes));
  } else {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), std::move(nickBytes));
  }
  if (auto failure = CommitList(*opened.file, bytes, list)) return *failure;
  return true;
}

StoreResult<bool> LRNUsers::UserRemove(std::string_view nick) {
  const std::string nickText = FromCodePage(ToCodePage(nick));
  if (SameText(nickText, kBuiltIn)) return false;

  OpenResult opened;
  store_io::FileBytes bytes;
  std::vector<std::string> list;
  if (auto failure = ReadListForChange(opened, bytes, list)) return *failure;

  size_t found = 1;
  while (found < UserList.size() && !SameText(nickText, UserList[found])) ++found;
  if (found == UserList.size()) {
    if (auto failure = store_io::CloseAfterReading(*opened.file)) return *failure;
    return false;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(found));
  // The shorter list is written over the longer one; the file keeps its length, and a reader stops
  // at the list's last element.
  if (auto failure = CommitList(*opened.file, bytes, list)) return *failure;
  return true;
}

StoreResult<std::vector<std::string>> LRNUsers::UsersGet() {
  store_io::FileBytes bytes;
  if (auto failure = access_.ReadAll(bytes)) return *failure;
  const std::optional<TaggedValue::Texts> list = ReadList(bytes.View());
  if (!list) return StoreError::Damaged();
  Remember(*list);
  return UserList;
}

}  // namespace zunta
