#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zunta {

class ZUNTAGame;

// The about box's column of fourteen lines, without a window: the product, its maker and version,
// the credits, and who made and checked the current game.

inline constexpr int kAboutLineCount = 14;
// The line that is the contact link: a press opens a mail to kContactMail instead of dragging.
inline constexpr int kAboutContactLine = 6;
// A reserved domain until the maker names a mailbox of its own.
inline constexpr std::string_view kContactMail = "zunta@quarn.example";

struct AboutLine {
  std::string Text;
  bool Heading = false;  // drawn in blue
  bool Visible = true;
};

// The program's version information.
struct ProgramVersion {
  std::string Company;
  int Major = 0;
  int Minor = 0;
};

// The lines for `game` (the game on the table) and `version`. The voice credits (7 and 8) stay
// hidden; the consultants (11 and 12) are hidden when the game names none. A game without an
// author or voice credits gets the maker's.
std::array<AboutLine, kAboutLineCount> AboutLines(const ZUNTAGame& game,
                                                  const ProgramVersion& version);

// The link a press on the contact line opens.
std::string ContactLink();

}  // namespace zunta
