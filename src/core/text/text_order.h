#pragma once

#include <string>
#include <string_view>

namespace zunta {

// The one order of texts that the program uses for "the same text without regard to letter case"
// and "sorts before": the order a Russian Windows gives its programs (locale 1049, case ignored),
// since the players file is shared with them and its insertion order follows that order. On
// Windows it is the system's own comparison (CompareString, locale 1049, case ignored); elsewhere
// ICU's collator, made to order as that comparison does:
// - Digits come before Latin letters, Latin before Cyrillic; letter case is ignored; Ё differs
//   from Е as an accent does, so "Ёлка" and "елка" are different texts, and "елка" sorts before
//   "Ёлка". Spaces and other punctuation weigh as characters of their own, before the letters.
// - Hyphens and apostrophes (' ’ - ‐ ‑ – —) weigh only when the texts are otherwise equal: the
//   texts are compared first without them ("-X" sorts as "X", "O'Brien" beside "OBrien"), and on
//   a tie by where they stand: a text without them first, then the one whose first difference
//   among them stands earlier (counted in the other characters before it), then by the
//   character, ' ’ - ‐ ‑ – — in this order. So "Аннамария" < "Анна'Мария" < "Анна-Мария", and
//   none of the three is the same text as another.
// Texts are UTF-8; a malformed sequence weighs as U+FFFD.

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
