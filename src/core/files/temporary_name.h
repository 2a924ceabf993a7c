#pragma once

#include <string>

namespace zunta {

// A name for a temporary file in the folder of `target`: hidden (a leading '.'), ending in ".tmp",
// with 32 random hexadecimal digits, so that writers on several machines never pick the same one.
// A file made under it is later renamed or linked into place. The name stays within the 255 bytes
// a folder entry may take: a long target's name is cut (at a character's boundary) to fit. Bytes
// of UTF-8 are never fewer than UTF-16 units, so it keeps to Windows' 255 units as well, and to a
// Linux server's bytes when Windows writes to its share.
std::string TemporaryNameBeside(const std::string& target);

}  // namespace zunta
