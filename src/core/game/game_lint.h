#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_source.h"
#include "core/game/zunta_game.h"

namespace zunta {

// One thing that makes a game unfair or broken for pupils although it can be packed and played.
// Line is the source line to look at (0 when there is no source or it concerns no one line);
// Definition the definition it concerns (from 1; 0 for the header or the whole game).
struct LintWarning {
  int Line = 0;
  int32_t Definition = 0;
  std::string Message;
};

// Another game of the same library, for the warnings about what two games share.
struct LintNeighbour {
  std::string Name;  // how the warning names it: its source file or its game folder
  std::string ID;
  std::string Subtitle;
};

// The authoring check of a game: what a teacher should fix before pupils play it. The rules and
// their limits are described in README.md beside this header; none of them keeps a game from
// being packed, that is GameSource::PackProblems' job.
class GameLint {
 public:
  // The time rule: a pupil who knows a definition reads it and presses its parts.
  static constexpr double kSecondsPerWord = 0.5;
  static constexpr double kSecondsPerPart = 1.0;
  // Time is "close to the rule" from this share of the rule's time to that one.
  static constexpr double kLowestTimeShare = 0.75;
  static constexpr double kHighestTimeShare = 1.5;
  // The identifier that the README shows as an example: a game copied from it would share its
  // results with every other copy.
  static constexpr std::string_view kExampleId = "5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E";

  // Game as parsed by Source; Source gives the lines. A GameSource that has parsed nothing (a
  // game read from its file) gives none, and warnings then name definitions by number. Both must
  // outlive the check.
  GameLint(const ZUNTAGame& Game, const GameSource& Source);

  // The warnings about the game by itself: header first, then definition by definition.
  std::vector<LintWarning> Warnings() const;

  // The warnings about what the game shares with Others, the other games of its library: its ID
  // (results are stored under it and would mix) and its subtitle (the library lists only the
  // first game of a subtitle). Others must not hold the game itself.
  std::vector<LintWarning> CompareWith(const std::vector<LintNeighbour>& Others) const;

  // The seconds per definition the rule gives for Game: the average over its definitions of
  // kSecondsPerWord for each word and kSecondsPerPart for each part; 0 for a game without any.
  static double RuleTime(const ZUNTAGame& Game);

  // The words a pupil reads in a text: runs between blanks that hold a letter or a digit, so
  // that a dash or a lone punctuation mark is no word.
  static int WordCount(std::string_view Text);

  // The parts of a task as the table splits them: at every CR LF; an empty task has none.
  static std::vector<std::string_view> Parts(std::string_view Task);

  // True when Part is one preposition, conjunction, particle or article (Russian or English) of
  // a fixed list, letter case and punctuation around it ignored.
  static bool IsFunctionWord(std::string_view Part);

 private:
  // "line 12" or, without a source, "definition 3".
  std::string PlaceOf(int32_t definition, size_t part) const;
  int LineOf(int32_t definition, size_t part) const;
  void CheckHeader(std::vector<LintWarning>& out) const;
  void CheckDefinition(int32_t definition, size_t usualParts, std::vector<LintWarning>& out) const;
  void CheckTerms(std::vector<LintWarning>& out) const;

  const ZUNTAGame& game_;
  const GameSource& source_;
};

}  // namespace zunta
