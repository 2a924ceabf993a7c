/*
 * Looks texts up through gettext where it is built in, else returns the English, and fills
 * numbered placeholders; StartToolTexts must run before Tr finds the catalogues.
 */
#include "tool_text.h"

#include <clocale>
#include <vector>

#if defined(ZUNTA_HAVE_GETTEXT)
#include <libintl.h>
#endif

#include "core/app/environment.h"

namespace zunta::tool {

namespace {

#if defined(ZUNTA_HAVE_GETTEXT)
constexpr const char* kDomain = "zunta-tool";
#endif

}  // namespace

void StartToolTexts() {
#if defined(ZUNTA_HAVE_GETTEXT)
  // Only the messages follow the locale: numbers and times keep the forms the tool writes.
  std::setlocale(LC_MESSAGES, "");
  const std::string folder = ProgramFolder() + "locale";
  bindtextdomain(kDomain, folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
#endif
}

const char* Tr(const char* english) {
#if defined(ZUNTA_HAVE_GETTEXT)
  // Naming the domain makes a textdomain call needless; the caller must not free or change the
  // result.
  return dgettext(kDomain, english);
#else
  return english;
#endif
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> texts) {
  const std::vector<std::string_view> given(texts);
  std::string filled;
  filled.reserve(pattern.size() + 64);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Only a single digit counts, so "{10}" is copied unchanged.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<size_t>(pattern[i + 1] - '1');
      if (index < given.size()) {
        filled += given[index];
        // With the loop's ++i this passes all three characters of "{1}"; inserted text is not
        // scanned again, so a path containing "{2}" stays intact.
        i += 2;
        continue;
      }
    }
    filled += pattern[i];
  }
  return filled;
}

}  // namespace zunta::tool
