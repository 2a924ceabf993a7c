#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zunta {

// The program keeps paths as UTF-8 texts; the system takes std::filesystem::path. A path made
// straight from a char string is read in the C runtime's locale on Windows (byte by byte under
// the "C" locale, so "Химия" turns into "Ð¥Ð¸Ð¼Ð¸Ñ"), whatever the program's code page: every
// path made from a text, and every name joined to one, goes through PathOf instead.

// The path named by a UTF-8 text. A malformed sequence is kept as the system keeps it (the same
// bytes on POSIX systems; U+FFFD in place of each bad sequence on Windows); not an error.
std::filesystem::path PathOf(std::string_view utf8);

// The UTF-8 text of a path, as the program's functions take paths: TextOf(PathOf(t)) == t for
// every well-formed t.
std::string TextOf(const std::filesystem::path& path);

}  // namespace zunta
