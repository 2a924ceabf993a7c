/*
 * Picks distractor parts from a game's other definitions, preferring those that could pass for one
 * of the current definition's own. Choose sorts the candidates into a fitting and a second pool,
 * then draws from them without putting any back. The fit rests on SameEnding and SimilarLength,
 * which both decode UTF-8 first, so that Cyrillic letters count as one character and not as two
 * bytes.
 */
#include "core/play/extra_parts.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/text/text_order.h"
#include "core/text/utf8.h"

namespace zunta {

namespace {

// The code points of a UTF-8 text, a malformed sequence as one each.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  size_t at = 0;
  while (at < text.size()) {
    const int32_t point = NextCodePoint(text, at);
    points.push_back(point < 0 ? U'\uFFFD' : static_cast<char32_t>(point));
  }
  return points;
}

bool Blank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u00A0';
}

// Dashes and hyphens end a part alike: the term's dash of "Квадрат —" is one, however typed.
char32_t Normalised(char32_t c) {
  switch (c) {
    case U'-':
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2015':
      return U'\u2014';
    default:
      return c;
  }
}

bool Punctuation(char32_t c) {
  switch (Normalised(c)) {
    case U',':
    case U'.':
    case U';':
    case U':':
    case U'!':
    case U'?':
    case U')':
    case U'(':
    case U'\u00BB':  // »
    case U'\u00AB':  // «
    case U'"':
    case U'\u2026':  // …
    case U'\u2014':
      return true;
    default:
      return false;
  }
}

bool Empty(std::string_view text) {
  for (const char32_t c : CodePoints(text)) {
    if (!Blank(c)) return false;
  }
  return true;
}

// Takes one of `pool` at the rank a uniform draw gives, out of the pool.
std::string Draw(std::vector<std::string>& pool, const std::function<double()>& uniform) {
  // The clamp keeps a draw of 1.0 from giving a rank equal to the pool's size, one past the end.
  // With three parts, 0.5 gives floor(1.5) = 1, the second part. The pool must not be empty.
  const double u = std::clamp(uniform(), 0.0, std::nextafter(1.0, 0.0));
  const auto rank = static_cast<size_t>(std::floor(u * static_cast<double>(pool.size())));
  std::string chosen = std::move(pool[rank]);
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(rank));
  return chosen;
}

}  // namespace

char32_t ExtraParts::Ending(std::string_view part) {
  const std::vector<char32_t> points = CodePoints(part);
  for (auto c = points.rbegin(); c != points.rend(); ++c) {
    if (Blank(*c)) continue;
    // Returning the normalised character is what lets a part typed with a hyphen match one typed
    // with a long dash.
    return Punctuation(*c) ? Normalised(*c) : 0;
  }
  return 0;
}

bool ExtraParts::SameEnding(std::string_view a, std::string_view b) {
  // Two parts without closing punctuation match as well, since both give 0.
  return Ending(a) == Ending(b);
}

bool ExtraParts::SimilarLength(std::string_view a, std::string_view b) {
  const auto x = static_cast<double>(CodePoints(a).size());
  const auto y = static_cast<double>(CodePoints(b).size());
  // The 4 decides for short parts and the 40 % from 11 characters on: 5 and 9 are similar (4
  // apart), 20 and 13 too (7 against 8), but 20 and 11 are not (9 against 8).
  return std::abs(x - y) <= std::max(4.0, 0.4 * std::max(x, y));
}

std::vector<std::string> ExtraParts::Choose(
    const std::vector<std::vector<std::string>>& definitions, int32_t current, int32_t count,
    const std::function<double()>& uniform) {
  std::vector<std::string> chosen;
  count = std::clamp(count, 0, kMost);
  if (count == 0 || current < 1 || static_cast<size_t>(current) > definitions.size()) {
    return chosen;
  }
  const std::vector<std::string>& own = definitions[static_cast<size_t>(current) - 1];
  std::unordered_set<std::string> seen;
  // Seeding the set with the current definition's keys lets the one insert below reject both its
  // own texts and repeats.
  for (const std::string& part : own) seen.insert(TextKey(part));
  // Two pools, in the order of the game, so that the same draws give the same parts.
  std::vector<std::string> fitting;
  std::vector<std::string> others;
  for (size_t d = 0; d < definitions.size(); ++d) {
    if (d + 1 == static_cast<size_t>(current)) continue;
    for (const std::string& part : definitions[d]) {
      if (Empty(part) || !seen.insert(TextKey(part)).second) continue;
      // One and the same own part must match in ending and in length; a match split over two parts
      // does not count.
      const bool fits = std::any_of(own.begin(), own.end(), [&part](const std::string& mine) {
        return SameEnding(part, mine) && SimilarLength(part, mine);
      });
      (fits ? fitting : others).push_back(part);
    }
  }
  // The second pool is touched only once the first is used up, and uniform is called once for each
  // part chosen.
  while (static_cast<int32_t>(chosen.size()) < count && !(fitting.empty() && others.empty())) {
    chosen.push_back(Draw(fitting.empty() ? others : fitting, uniform));
  }
  return chosen;
}

}  // namespace zunta
