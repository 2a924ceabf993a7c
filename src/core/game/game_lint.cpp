/*
 * Builds the authoring warnings for a game: each check appends entries made of a source line, a
 * definition number and a message. Warnings first gathers the part counts of all definitions,
 * since the test for merged definitions needs the game's median, and then runs the header,
 * definition and term checks and sorts by definition. CompareWith stands apart and looks at
 * nothing but the ID and subtitle of neighbouring games. Tasks are split by Parts and texts are
 * judged by code points, so RuleTime and the part checks agree on what a part, a word and a letter
 * is. The game and its source are held by reference and only read.
 */
#include "core/game/game_lint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "core/text/ascii_text.h"
#include "core/text/character_class.h"
#include "core/text/text_order.h"
#include "core/text/utf8.h"

namespace zunta {

namespace {

// Words that carry no meaning of their own on a tile: alone they only give away where the tile
// goes. Lower case; both spellings where ё may be written е.
constexpr std::string_view kFunctionWords[] = {
    // English articles, prepositions, conjunctions, particles
    "a", "an", "the", "about", "above", "across", "after", "against", "along", "among", "around",
    "as", "at", "before", "behind", "below", "beneath", "beside", "besides", "between", "beyond",
    "by", "down", "during", "except", "for", "from", "in", "inside", "into", "near", "of", "off",
    "on", "onto", "out", "outside", "over", "past", "since", "through", "throughout", "till", "to",
    "toward", "towards", "under", "until", "up", "upon", "via", "with", "within", "without", "and",
    "or", "nor", "but", "so", "yet", "if", "because", "although", "though", "while", "whereas",
    "unless", "that", "whether", "than", "when", "where", "which", "who", "whom", "whose", "not",
    "also", "even",
    // Russian prepositions
    "без", "безо", "благодаря", "близ", "в", "во", "ввиду", "вдоль", "вместо", "вне", "внутри",
    "возле", "вокруг", "вследствие", "для", "до", "за", "из", "изо", "из-за", "из-под", "к", "ко",
    "кроме", "меж", "между", "мимо", "на", "навстречу", "над", "надо", "насчет", "насчёт", "о",
    "об", "обо", "около", "от", "ото", "перед", "передо", "пред", "по", "под", "подо", "после",
    "посреди", "при", "про", "против", "ради", "с", "со", "сквозь", "согласно", "среди", "у",
    "через",
    // Russian conjunctions and conjunctive words
    "и", "а", "но", "да", "или", "либо", "ни", "то", "что", "чтобы", "чтоб", "как", "если", "когда",
    "хотя", "хоть", "пока", "едва", "будто", "словно", "потому", "поэтому", "так", "также", "тоже",
    "зато", "однако", "причем", "причём", "притом", "ибо", "чем", "нежели", "дабы", "где", "куда",
    "откуда", "который", "которая", "которое", "которые", "которого", "которой", "которому",
    "которую", "которым", "котором", "которых", "которыми",
    // Russian particles
    "не", "бы", "б", "же", "ж", "ли", "ль", "ведь", "вот", "вон", "даже", "уже", "еще", "ещё",
    "только", "лишь", "именно", "разве", "неужели", "пусть", "пускай", "это"};

// A definition of this many parts is longer than any that plays well.
constexpr size_t kMergedParts = 8;

// Code points of a UTF-8 text; a malformed sequence gives a negative value, which is no letter.
std::vector<int32_t> CodePoints(std::string_view text) {
  std::vector<int32_t> points;
  // NextCodePoint itself moves i past what it decodes, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) points.push_back(NextCodePoint(text, i));
  return points;
}

bool IsBlank(int32_t c) {
  return IsWhiteSpace(c);
}

// The text with everything that is not a letter or digit cut from both ends, in lower case.
std::string Core(std::string_view text) {
  const std::vector<int32_t> points = CodePoints(text);
  const auto first = std::find_if(points.begin(), points.end(), IsLetterOrDigit);
  // Needed before the loop below: with no letter or digit, first would be the end and last the
  // beginning, and the loop would run past the end.
  if (first == points.end()) return {};
  // base() of the reverse iterator lies one past the last letter or digit, so the range keeps that
  // character. Only the ends are cut: "(из-за)," gives "из-за" with its inner hyphen, which is how
  // the word stands in the list.
  const auto last = std::find_if(points.rbegin(), points.rend(), IsLetterOrDigit).base();
  std::string core;
  // A malformed sequence between two letters has a negative value that cannot be encoded, so the
  // replacement character U+FFFD takes its place.
  for (auto it = first; it != last; ++it) AppendUtf8(*it < 0 ? int32_t{0xFFFD} : *it, core);
  return LowerCase(core);
}

bool HasLetterOrDigit(std::string_view text) {
  const std::vector<int32_t> points = CodePoints(text);
  return std::any_of(points.begin(), points.end(), IsLetterOrDigit);
}

// Blanks after the dash are passed over. Only the em dash and the en dash count; an ordinary
// hyphen does not, so a word broken as "кое-" is not taken for a term. A part that is empty or all
// blanks gives false.
bool EndsInDash(std::string_view part) {
  const std::vector<int32_t> points = CodePoints(part);
  const auto last = std::find_if_not(points.rbegin(), points.rend(), IsBlank);
  return last != points.rend() && (*last == 0x2014 || *last == 0x2013);
}

// A term opens a definition: it ends in a dash and does not begin in lower case. The second half
// of a long term phrase ("у которого все стороны равны, —") begins in lower case and is no term.
bool LooksLikeTerm(std::string_view part) {
  if (!EndsInDash(part)) return false;
  const std::vector<int32_t> points = CodePoints(part);
  // The case is judged at the first letter or digit, so an opening quotation mark or bracket does
  // not matter: "«Ромб» —" is a term. A lone dash has no such character and is none.
  const auto first = std::find_if(points.begin(), points.end(), IsLetterOrDigit);
  return first != points.end() && !IsLowerCase(*first);
}

// The term a definition explains: its first part without the dash and blanks around it.
std::string TermOf(std::string_view task) {
  // The first part is taken as the term whether or not it ends in a dash. The result is empty when
  // the task has no parts or its first part holds no letter or digit, and CheckTerms skips such a
  // definition.
  const std::vector<std::string_view> parts = GameLint::Parts(task);
  if (parts.empty()) return {};
  std::string_view term = parts.front();
  const std::vector<int32_t> points = CodePoints(term);
  if (!HasLetterOrDigit(term)) return {};
  // Cut from the end every code point that is not a letter or digit, counted in bytes.
  size_t cut = 0;
  // "Ромб —" has 12 bytes: the dash takes 3 and the blank 1, so 4 are cut and the 8 bytes of
  // "Ромб" stay. A malformed sequence has no length of its own and counts as one byte.
  for (auto it = points.rbegin(); it != points.rend() && !IsLetterOrDigit(*it); ++it) {
    cut += *it < 0 ? 1 : Utf8Length(*it);
  }
  // remove_suffix is undefined for more bytes than the view has, so the count is capped.
  term.remove_suffix(std::min(cut, term.size()));
  return std::string(term);
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

std::string TimeValueText(float time) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(time));
  return text;
}

// Identifiers come padded with blanks and in either letter case, so both sides of a comparison go
// through here first. An identifier of blanks alone becomes empty. Only ASCII letters are raised;
// other bytes stay as they are.
std::string TrimmedId(std::string_view id) {
  while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
  while (!id.empty() && (id.front() == ' ' || id.front() == '\t')) id.remove_prefix(1);
  std::string out(id);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Of an even count the lower middle value is taken, so in a small game one oversized definition
// does not set the norm. For definitions of 5 and 10 parts the result is 5, and the 10 stands out;
// the upper middle would be 10 and hide it. The vector is taken by value because nth_element
// reorders it.
size_t LowerMedian(std::vector<size_t> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

GameLint::GameLint(const ZUNTAGame& Game, const GameSource& Source)
    : game_(Game), source_(Source) {}

// The result holds views and copies no text, so the text behind Task must live for as long as the
// parts are used.
std::vector<std::string_view> GameLint::Parts(std::string_view Task) {
  return SplitAtCrLf(Task);
}

// Walks the text once with two flags: inWord is true inside a run of non-blanks, counted once that
// run has been added. "Ромб — это 4-угольник" has four runs, but the dash holds no letter or
// digit, so the result is 3.
int GameLint::WordCount(std::string_view Text) {
  int words = 0;
  bool inWord = false;
  bool counted = false;
  for (const int32_t c : CodePoints(Text)) {
    if (IsBlank(c)) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      inWord = true;
      counted = false;
    }
    // A run counts at its first letter or digit and not again, so "4-угольник" is one word.
    if (!counted && IsLetterOrDigit(c)) {
      ++words;
      counted = true;
    }
  }
  return words;
}

bool GameLint::IsFunctionWord(std::string_view Part) {
  // Sorted once, on the first call, because binary_search needs the order and the list is written
  // by topic. The views point at string literals, so they stay valid for the whole run.
  static const std::vector<std::string_view> sorted = [] {
    std::vector<std::string_view> words(std::begin(kFunctionWords), std::end(kFunctionWords));
    std::sort(words.begin(), words.end());
    return words;
  }();
  const std::string core = Core(Part);
  if (core.empty()) return false;
  return std::binary_search(sorted.begin(), sorted.end(), std::string_view(core));
}

// A game with one definition of 4 parts and 10 words gives 0.5 * 10 + 1 * 4 = 9 seconds. Without
// definitions the early return avoids dividing by zero.
double GameLint::RuleTime(const ZUNTAGame& Game) {
  if (Game.Count() < 1) return 0;
  double total = 0;
  for (int32_t d = 1; d <= Game.Count(); ++d) {
    const std::vector<std::string_view> parts = GameLint::Parts(Game.Task(d));
    for (const std::string_view part : parts) total += kSecondsPerWord * WordCount(part);
    total += kSecondsPerPart * static_cast<double>(parts.size());
  }
  return total / Game.Count();
}

int GameLint::LineOf(int32_t definition, size_t part) const {
  return source_.PartLine(definition, part);
}

// A line above 0 means that the source knows the place; otherwise only the definition is named and
// the part is lost.
std::string GameLint::PlaceOf(int32_t definition, size_t part) const {
  const int line = LineOf(definition, part);
  return line > 0 ? "line " + std::to_string(line) : "definition " + std::to_string(definition);
}

std::vector<LintWarning> GameLint::Warnings() const {
  std::vector<LintWarning> out;
  CheckHeader(out);
  std::vector<size_t> partCounts;
  for (int32_t d = 1; d <= game_.Count(); ++d)
    partCounts.push_back(GameLint::Parts(game_.Task(d)).size());
  // The median needs the counts of all definitions, so it is taken before the first of them is
  // checked.
  const size_t usualParts = LowerMedian(partCounts);
  for (int32_t d = 1; d <= game_.Count(); ++d) CheckDefinition(d, usualParts, out);
  CheckTerms(out);
  // The term warnings were added last and move here to their definitions; header warnings carry
  // definition 0 and so stay in front. The sort must be stable to keep the order of the checks
  // within one definition.
  std::stable_sort(out.begin(), out.end(), [](const LintWarning& a, const LintWarning& b) {
    return a.Definition < b.Definition;
  });
  return out;
}

void GameLint::CheckHeader(std::vector<LintWarning>& out) const {
  if (TrimmedId(game_.ID()) == kExampleId) {
    out.push_back({source_.KeyLine(GameSource::Key::ID), 0,
                   "this ID is the example of the README, so every game copied from it would "
                   "share its results; run `zunta-tool id` and put the identifier it prints here"});
  }
  const double rule = RuleTime(game_);
  // Without definitions, or with empty tasks only, there is no time to measure against, and the
  // messages below would suggest 0 seconds.
  if (rule <= 0) return;
  const double time = static_cast<double>(game_.Time5());
  // Both ends belong to the range: a rule of 10 s accepts any Time from 7.5 to 15.
  if (time >= kLowestTimeShare * rule && time <= kHighestTimeShare * rule) return;
  // Both ends shown to one decimal and still inside the range.
  const double low = std::ceil(kLowestTimeShare * rule * 10) / 10;
  // The low end is rounded up and the high end down: for a rule of 9.5 s the limits 7.125 and
  // 14.25 are shown as 7.2 and 14.2. Ordinary rounding would show 7.1, a value that this same
  // check warns about.
  const double high = std::floor(kHighestTimeShare * rule * 10) / 10;
  const int line = source_.KeyLine(GameSource::Key::Time);
  // A source that leaves Time out gets the record's default, which the teacher never wrote.
  const bool fromSource = source_.PartLine(1, 0) > 0;
  const std::string given = line == 0 && fromSource
                                ? "the header has no Time line, so the game allows " +
                                      TimeValueText(game_.Time5()) + " s per definition,"
                                : "Time = " + TimeValueText(game_.Time5()) + " s per definition is";
  out.push_back({line, 0,
                 given + " far from the " + SecondsText(rule) +
                     " s that its definitions need (0.5 s per word read and 1 s per part "
                     "pressed, on average over the definitions); set Time between " +
                     SecondsText(low) + " and " + SecondsText(high) + ", such as " +
                     SecondsText(rule)});
}

void GameLint::CheckDefinition(int32_t definition, size_t usualParts,
                               std::vector<LintWarning>& out) const {
  const std::vector<std::string_view> parts = GameLint::Parts(game_.Task(definition));
  const auto warn = [&](size_t part, std::string message) {
    out.push_back({LineOf(definition, part), definition, std::move(message)});
  };
  // An empty task has 0 parts and is reported here; the loop over the parts then finds nothing to
  // do.
  if (parts.size() < 3) {
    warn(0, "this definition has " + std::to_string(parts.size()) +
                (parts.size() == 1 ? " part" : " parts") +
                ", too few to be a task: split it into at least 3 (4 to 7 play well)");
  }
  // Two definitions merged by a missing blank line: at least 3 parts more than usual, and twice
  // the usual or kMergedParts, the first count beyond the 4 to 7 parts that play well.
  const size_t count = parts.size();
  // With a usual count of 5, 8 parts are reported (5 + 3, and kMergedParts is reached). With 4, 7
  // parts pass, being neither twice the usual nor 8. With 3, 6 parts are reported as twice the
  // usual. The median is 0 when at least half the tasks are empty, and then there is no norm to
  // compare with.
  const bool farMore = usualParts > 0 && count >= usualParts + 3 &&
                       (count >= 2 * usualParts || count >= kMergedParts);
  if (farMore) {
    warn(0, "this definition has " + std::to_string(parts.size()) +
                " parts, far more than the game's usual " + std::to_string(usualParts) +
                "; is a blank line missing between two definitions?");
  }
  // Parts are compared byte for byte here, so "Ромб" and "ромб" are two different tiles, unlike in
  // the comparison of terms. The keys are views into the task's text.
  std::unordered_map<std::string_view, size_t> firstOfText;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (!HasLetterOrDigit(part)) {
      warn(i, "the part \"" + std::string(part) +
                  "\" has no letter or digit; join it to the part before or after it");
    } else if (IsFunctionWord(part)) {
      warn(i, "the part \"" + std::string(part) +
                  "\" is a single function word and tells a pupil nothing; join it to the part "
                  "before or after it");
    }
    // The first part is where a definition's own term belongs, so only later parts are suspect.
    if (i > 0 && LooksLikeTerm(part)) {
      warn(i, "the part \"" + std::string(part) +
                  "\" looks like the term of another definition (it ends in a dash); is a blank "
                  "line missing before it?");
    }
    // A stored task may hold thousands of parts: one lookup each, not a comparison with all.
    const auto [earlier, first] = firstOfText.emplace(part, i);
    // emplace leaves an existing entry alone, so a third copy is also reported against the first
    // one.
    if (!first) {
      warn(i, "the part \"" + std::string(part) + "\" is in this definition twice (also " +
                  PlaceOf(definition, earlier->second) +
                  "); a pupil cannot tell which tile goes where: reword one of them");
    }
  }
}

// Terms are compared by TextKey, so letter case does not tell them apart: "Ромб —" and "ромб," are
// one term. Each repeat is reported at its own place and names the first definition that has the
// term.
void GameLint::CheckTerms(std::vector<LintWarning>& out) const {
  std::unordered_map<std::string, int32_t> seen;  // text key of a term, its first definition
  for (int32_t d = 1; d <= game_.Count(); ++d) {
    const std::string term = TermOf(game_.Task(d));
    // Without this, two definitions that yield no term would be reported as defining the same one.
    if (term.empty()) continue;
    const auto [earlier, first] = seen.emplace(TextKey(term), d);
    if (!first) {
      out.push_back({LineOf(d, 0), d,
                     "\"" + term + "\" is defined twice in this game (also " +
                         PlaceOf(earlier->second, 0) + "); give each term one definition"});
    }
  }
}

std::vector<LintWarning> GameLint::CompareWith(const std::vector<LintNeighbour>& Others) const {
  std::vector<LintWarning> out;
  const std::string id = TrimmedId(game_.ID());
  for (const LintNeighbour& other : Others) {
    // Two games without an identifier do not count as sharing one, hence the test for empty.
    // Trimming both sides lets a padded identifier match one typed without padding.
    if (!id.empty() && TrimmedId(other.ID) == id) {
      out.push_back({source_.KeyLine(GameSource::Key::ID), 0,
                     "this ID is also the ID of " + other.Name +
                         "; the results of the two games would mix: give the newer game a new "
                         "ID with `zunta-tool id` (a game that pupils have played keeps its own)"});
    }
  }
  // A second pass, so that all ID warnings come before the subtitle warnings. A neighbour that
  // shares both gets one of each.
  for (const LintNeighbour& other : Others) {
    // SameText is the same test that the library scan makes through TextKey, so the warning
    // matches what the scan would leave out.
    if (!game_.Subtitle().empty() && SameText(other.Subtitle, game_.Subtitle())) {
      out.push_back({source_.KeyLine(GameSource::Key::Subtitle), 0,
                     "the subtitle \"" + game_.Subtitle() + "\" is also that of " + other.Name +
                         "; the library lists only the one with the lower number: choose "
                         "another subtitle"});
    }
  }
  return out;
}

}  // namespace zunta
