#pragma once

#include <string>
#include <string_view>

namespace zunta {

// The separator the program appends to a folder text: '/' here, '\' under Windows.
#if defined(_WIN32)
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// folder with a separator at its end: one is appended unless it already ends in '/' or '\' (a
// folder typed by hand or copied from Windows may end in either). "" stays "".
std::string WithTrailingSeparator(std::string_view folder);

}  // namespace zunta
