#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zunta {

// The text of a settings file, as the bytes of its code page (Windows-1251), read and edited the
// way Windows' private-profile functions do, since these files are copied between machines and
// edited by hand:
// - a line is `[name]` (a section) or `name=value` (a key of the section above it); a line ends in
//   CR LF, LF or a CR alone (old Mac editors); any other line, a `;` comment and keys above the
//   first section are kept but mean nothing;
// - the UTF-8 byte order marks at the start, which some editors put there (and put again when
//   they keep the one they found), are not part of the first line, so they cannot hide the first
//   section;
// - names match without regard to letter case (Cyrillic included) and without surrounding blanks
//   (spaces and tabs); only the first matching section and the first matching key in it count;
// - a value is the text after the first '=' without surrounding blanks, and without the quotes
//   when a pair of the same quotes (" or ') encloses it.
// Section and key arguments are names already trimmed and not empty, in the file's code page.

// The UTF-8 byte order mark, and text without the marks it begins with, however many.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
std::string_view WithoutUtf8Mark(std::string_view text);

// The value of Key in section Partition; nullopt when the section or the key is absent. A key
// present with nothing after its '=' gives an empty value, not nullopt; so does `Key=""`.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view Partition,
                                             std::string_view Key);

// text with NewValue stored under Key in section Partition. The first matching key's line gets
// the new value in place (its indentation and spelling kept); a missing key is added after the
// last non-blank line of its section, a missing section at the end of the text. Every other byte
// stays as it was, except the byte order marks at the start, which are dropped: the texts written
// are Windows-1251, which the mark would deny to an editor that opens the file. Lines written here
// end in CR LF. NewValue must hold no line break.
std::string WithIniValue(std::string_view text, std::string_view Partition, std::string_view Key,
                         std::string_view NewValue);

}  // namespace zunta
