#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The tool's own texts in the user's language, with gettext as Debian programs have them: the
// English text is the key, the catalogues (po/*.po, built into
// locale/LANG/LC_MESSAGES/zunta-tool.mo in the program folder) give the translation, and the
// language follows the locale (LC_ALL, LC_MESSAGES, LANG; LANGUAGE too): Russian for ru*, English
// otherwise. The catalogues lie in the program folder only, so that other programs that link the
// tool's sources (the teacher's window reads the authoring check's English lines) never pick them
// up.
namespace zunta::tool {

// Takes the locale's language for the messages and finds the catalogues beside the program.
void StartToolTexts();

// The translation of an English text; the text itself where there is none.
const char* Tr(const char* english);

// Marks an English text for the catalogues where it is kept for translating later.
constexpr const char* N_(const char* english) {
  return english;
}

// `pattern` with {1}, {2}, ... replaced by the texts given, in any order the translation puts
// them; a placeholder without a text stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> texts);

}  // namespace zunta::tool
