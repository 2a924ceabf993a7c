#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/zunta_game.h"

namespace zunta {

// One problem of a game source: the line it is on (from 1; 0 when it concerns the whole text)
// and what is wrong, in a sentence for the teacher who wrote it.
struct SourceProblem {
  int Line = 0;
  std::string Message;
};

// Which checks a source must pass before it is packed into a game file.
enum class PackRules {
  Usable,  // everything a game needs to be listed and played
  AsIs,    // only an identifier; for rebuilding any file that was dumped
};

// The source form of a game: a UTF-8 text that teachers write and that zunta-tool packs into a
// game file and prints back. The syntax, escapes included, is described in README.md beside this
// header. PrintSource and ParseSource are inverse: for every record laid out as Store writes it
// (ten texts), storing ParseSource(PrintSource(game)) gives the same bytes as storing game.
class GameSource {
 public:
  // The keys of the header, in the order PrintSource writes them.
  enum class Key {
    ID,
    Subtitle,
    Question,
    Time,
    Font,
    Size,
    Charset,
    Author,
    SoundAuthors,
    Consulting,
    Title
  };
  static constexpr size_t kKeyCount = 11;

  // Reads a source (UTF-8, lines ending in LF or CR LF, an optional byte order mark). True: Game
  // is replaced by the source's record, with the defaults of Clear for the keys it leaves out,
  // an empty ID when it has none, Path "" and Saved false. False: Game is untouched and Problem
  // says where and why. A source without an ID, a subtitle or definitions is not an error here;
  // PackProblems judges that.
  bool ParseSource(std::string_view Text, ZUNTAGame& Game);

  // The reason the last ParseSource failed.
  const SourceProblem& Problem() const { return problem_; }

  // Where the last ParseSource found Which: its line, or 0 when the source left it out (and for
  // a GameSource that has parsed nothing).
  int KeyLine(Key Which) const { return keyLines_[static_cast<size_t>(Which)]; }

  // The line of part Part (from 0) of definition Definition (from 1) of the last source parsed;
  // 0 for a part it does not have, and for a GameSource that has parsed nothing.
  int PartLine(int32_t Definition, size_t Part) const;

  // What keeps Game, just parsed from this source, from being packed under Rules, with the
  // source line to look at; empty when it may be packed.
  std::vector<SourceProblem> PackProblems(const ZUNTAGame& Game, PackRules Rules) const;

  // The source text of Game: every key of the header, then the definitions.
  static std::string PrintSource(const ZUNTAGame& Game);

 private:
  bool Fail(int line, std::string message);
  bool ReadHeaderLine(int line, std::string_view text, ZUNTAGame& game);
  std::string MissingKeyHint() const;

  SourceProblem problem_;
  std::array<int, kKeyCount> keyLines_{};  // where each key was given, 0 when it was not
  int strayHeaderLine_ = 0;  // the first definition line that looks like a header line
  std::vector<std::vector<int>> partLines_;  // partLines_[d - 1][i]: line of part i of definition d
};

}  // namespace zunta
