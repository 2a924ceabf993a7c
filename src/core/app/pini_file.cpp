#include "core/app/pini_file.h"

#include <optional>

#include "core/app/ini_text.h"
#include "core/files/whole_file.h"
#include "core/text/ascii_text.h"
#include "core/text/code_page.h"

namespace zunta {

namespace {

// A section or key name as the file holds it: in the code page, without surrounding blanks.
std::string FileName(std::string_view name) {
  return std::string(TrimBlanks(ToCodePage(name)));
}

// A default as the platform's profile read hands it back: without the blanks at its end (its
// leading blanks stay).
std::string_view DefaultText(std::string_view text) {
  return TrimTrailingBlanks(text);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The value of a key as the platform's buffer of limit characters would hold it, in the code
// page; nullopt when the key is absent or the file unreadable.
std::optional<std::string> FindValue(FileSystem& files, const std::string& file,
                                     std::string_view Partition, std::string_view Key,
                                     size_t limit) {
  const WholeFile contents = ReadWholeFile(files, file, PIniFile::kMaxFileBytes);
  if (contents.Status != WholeFileStatus::Ok) return std::nullopt;
  const std::optional<std::string_view> value = FindIniValue(contents.Bytes, Partition, Key);
  if (!value) return std::nullopt;
  return std::string(value->substr(0, limit));
}

}  // namespace

int32_t SettingsNumber(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  // The magnitude of INT32_MIN; anything past it cannot be a 32-bit value.
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) return 0;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

std::string PIniFile::ReadString(std::string_view Partition, std::string_view Key,
                                 std::string_view DefaultValue) const {
  const std::string section = FileName(Partition);
  const std::string key = FileName(Key);
  if (file_.empty() || section.empty() || key.empty()) return {};
  std::optional<std::string> value = FindValue(*files_, file_, section, key, kMaxStringChars);
  if (!value) {
    const std::string fallback = ToCodePage(DefaultValue);
    value = std::string(DefaultText(fallback).substr(0, kMaxStringChars));
  }
  return FromCodePage(*value);
}

bool PIniFile::WriteString(std::string_view Partition, std::string_view Key,
                           std::string_view NewValue) {
  const std::string section = FileName(Partition);
  const std::string key = FileName(Key);
  if (file_.empty() || section.empty() || key.empty() || NewValue.empty()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(NewValue)) return false;
  if (section.find(']') != std::string::npos || key.find('=') != std::string::npos ||
      key.front() == '[' || key.front() == ';') {
    return false;
  }
  const WholeFile contents = ReadWholeFile(*files_, file_, kMaxFileBytes);
  // A file that cannot be read cannot be rewritten without losing what it holds.
  if (contents.Status == WholeFileStatus::Unreadable) return false;
  const std::string updated = WithIniValue(contents.Bytes, section, key, ToCodePage(NewValue));
  if (contents.Status == WholeFileStatus::Ok && updated == contents.Bytes) return true;
  if (updated.size() > kMaxFileBytes) return false;
  return ReplaceWholeFile(*files_, file_, updated) == 0;
}

int32_t PIniFile::ReadLong(std::string_view Partition, std::string_view Key,
                           int32_t DefaultValue) const {
  const std::string section = FileName(Partition);
  const std::string key = FileName(Key);
  if (file_.empty() || section.empty() || key.empty()) return 0;
  const std::optional<std::string> value = FindValue(*files_, file_, section, key, kMaxNumberChars);
  return value ? SettingsNumber(*value) : DefaultValue;
}

bool PIniFile::WriteLong(std::string_view Partition, std::string_view Key, int32_t NewValue) {
  return WriteString(Partition, Key, std::to_string(NewValue));
}

}  // namespace zunta
