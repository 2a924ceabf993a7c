#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zunta {

// Why the players file cannot hold `nick` as typed, or nothing when it can. The file keeps its
// texts in Windows-1251, and a character without a byte there would come back as '?', so that
// the pseudonym would silently turn into another one (and match that other one's results). A
// control character has no place in a pseudonym either. The text names the first such character
// and its code point, for example «Символ «é» (U+00E9) нельзя сохранить в файле игроков». Malformed
// UTF-8 counts as the replacement character U+FFFD. An empty text is not a problem here: the
// players dialog ignores an empty name on its own.
std::optional<std::string> PseudonymProblem(std::string_view nick);

}  // namespace zunta
