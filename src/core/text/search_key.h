#pragma once

#include <string>
#include <string_view>

namespace zunta {

// A text as a search compares it: in lower case and Ё taken as Е, as a pupil typing a name
// means them, so that "ёж" finds "Ежи" and "ЕЖ" finds "ёжик". A search for a typed text looks for
// SearchKey(typed) inside SearchKey(line). UTF-8 in and out; a malformed sequence becomes U+FFFD.
std::string SearchKey(std::string_view text);

}  // namespace zunta
