#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/file_system.h"
#include "core/files/platform_file_system.h"

namespace zunta {

// The settings file: sections of `key=value` lines in Windows-1251, read and written by the
// rules of ini_text.h. Texts given and returned are UTF-8. Nothing is cached: every call reads the
// file again, and every write rewrites it whole through a temporary file (whole_file.h), so an
// interrupted write never leaves it half written. A file that cannot be read (no rights, not a
// regular file, larger than kMaxFileBytes) reads as defaults and is never written; binary garbage
// reads as defaults, and a write adds its line and keeps every garbage byte.
//
// Section and key names are matched and written without their surrounding blanks; a name that is
// empty or blank counts as empty. Names and values are converted to the file's code page before
// anything else, so a character it lacks is a '?' on both sides of a read and a write.
class PIniFile {
 public:
  // A larger file is not a settings file; reading it would hold memory for nothing.
  static constexpr size_t kMaxFileBytes = 16u << 20;
  // ReadString returns at most this many characters, ReadLong looks at this many.
  static constexpr size_t kMaxStringChars = 199;
  static constexpr size_t kMaxNumberChars = 99;

  PIniFile() = default;
  explicit PIniFile(std::string NewValue) : file_(std::move(NewValue)) {}
  // Reaches the file through `files` (a test's fake) instead of the operating system's.
  PIniFile(std::string NewValue, FileSystem& files) : file_(std::move(NewValue)), files_(&files) {}

  // Full path of the settings file; "" until set.
  const std::string& File() const { return file_; }
  void File(std::string NewValue) { file_ = std::move(NewValue); }

  // The value of Key in section Partition, or DefaultValue without its trailing blanks when the
  // key is absent or the file cannot be read ("  dflt  " gives "  dflt"); a key with an empty
  // value gives "". Cut to kMaxStringChars characters, the default too. "" when File, Partition
  // or Key is empty.
  std::string ReadString(std::string_view Partition, std::string_view Key,
                         std::string_view DefaultValue) const;

  // Stores NewValue under Key in section Partition, creating the file, the section and the key
  // when absent and keeping every other line as it was. Does nothing when File, Partition, Key or
  // NewValue is empty, so a stored value cannot be cleared. Refused when a text would break the
  // file's lines: a line break or NUL anywhere, '=' in Key, ']' in Partition, a Key beginning with
  // '[' or ';'. True when the file holds the value afterwards.
  bool WriteString(std::string_view Partition, std::string_view Key, std::string_view NewValue);

  // The value of Key as a 32-bit integer, or DefaultValue when the key is absent or the file
  // cannot be read. The first kMaxNumberChars characters of the value must be decimal digits
  // with an optional sign, in the range of the type; anything else ("", "abc", "12abc", "0x10",
  // "1.5", 2^31) gives 0. 0 when File, Partition or Key is empty.
  int32_t ReadLong(std::string_view Partition, std::string_view Key, int32_t DefaultValue) const;

  // Stores the decimal text of NewValue (a leading '-' when negative), as WriteString does. Does
  // nothing when File, Partition or Key is empty. True when the file holds the value afterwards.
  bool WriteLong(std::string_view Partition, std::string_view Key, int32_t NewValue);

 private:
  std::string file_;
  FileSystem* files_ = &PlatformFileSystem();
};

// The integer a settings value stands for, by ReadLong's rule: surrounding blanks, an optional
// sign, then only decimal digits within the range of int32_t; anything else gives 0.
int32_t SettingsNumber(std::string_view text);

}  // namespace zunta
