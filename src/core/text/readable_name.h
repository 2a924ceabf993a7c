#pragma once

#include <string>

namespace zunta {

// A file or folder name as the user reads it. A file system keeps names as bytes, and a name made
// on a Windows machine or by an old archiver may be Windows-1251 rather than UTF-8: such a name is
// given in that code page, while the file is still opened by its own bytes. A name that is UTF-8
// comes back as it is.
std::string ReadableName(const std::string& name);

}  // namespace zunta
