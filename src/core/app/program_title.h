#pragma once

namespace zunta {

// The program's name as its windows, its messages and the about box show it; the settings file's
// own section is named after it too.
inline constexpr char kProgramTitle[] = "2008 Quarn ZUNTA";

}  // namespace zunta
