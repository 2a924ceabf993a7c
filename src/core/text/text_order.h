#pragma once

#include <string>
#include <string_view>

namespace zunta {

// The one order of texts that the program uses for "the same text without regard to letter case"
// and "sorts before": the order a Russian Windows gives its programs, since the players file is
// shared with them and its insertion order follows that order. Digits come before Latin letters,
// Latin before Cyrillic; letter case is ignored; Ё differs from Е as an accent does, so "Ёлка" and
// "елка" are different texts, and "елка" sorts before "Ёлка". Texts are UTF-8.

// Negative, zero or positive as a sorts before, equals or sorts after b.
int CompareText(std::string_view a, std::string_view b);

// True when a and b are equal without regard to letter case.
bool SameText(std::string_view a, std::string_view b);

// True when a sorts strictly before b.
bool SortsBefore(std::string_view a, std::string_view b);

// A byte string for hashing: TextKey(a) == TextKey(b) exactly when SameText(a, b). Lets a caller
// find the same text among many in one lookup instead of one comparison each.
std::string TextKey(std::string_view text);

}  // namespace zunta
