#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zunta {

// One message of the authoring check, at the line of the source it concerns (0 when it concerns
// the whole file) or at a definition of a game file, which has no lines.
struct CheckMessage {
  int Line = 0;
  int32_t Definition = 0;
  std::string Text;
};

// What the authoring check says of one file that a teacher wants to bring into the class: a
// game file (.vlk) or a game's text source, compared with the games of the class's library.
struct GameCheck {
  std::string Path;
  bool IsSource = false;
  // The game packs (a source) or reads (a game file) and the library would list it.
  bool Usable = false;
  std::vector<CheckMessage> Messages;  // problems and warnings, in the check's order
  int Warnings = 0;                    // those of Messages that do not keep the game out
  // The game's figures when it could be read.
  std::string Id;
  std::string Subtitle;
  int32_t Definitions = 0;
  // The text to show beside the messages: the source as written, or the game file's source form.
  std::string Text;
};

// Runs the check of `zunta-tool game check` on `path` against the library in `dataFolder` (ending
// in '/'; a missing folder is an empty library). A file that cannot be read is not usable, with
// the reason as its one message.
GameCheck CheckGameForClass(const std::string& path, const std::string& dataFolder);

}  // namespace zunta
