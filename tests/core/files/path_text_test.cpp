#include "core/files/path_text.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "temp_dir.h"

namespace zunta {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// What the system must hold for a name: its UTF-16 units on Windows, its UTF-8 bytes elsewhere.
// The units are written out by hand, so that the check does not lean on the converter it tests.
fs::path::string_type SystemName(std::string_view utf8, std::u16string_view utf16) {
#if defined(_WIN32)
  static_cast<void>(utf8);
  return fs::path::string_type(utf16.begin(), utf16.end());
#else
  static_cast<void>(utf16);
  return fs::path::string_type(utf8);
#endif
}

// The names of files in folder, as the system lists them.
std::vector<fs::path::string_type> NamesIn(const fs::path& folder) {
  std::vector<fs::path::string_type> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().native());
  }
  return names;
}

// A file made by a name's text has that name's characters in the folder, and the name listed
// back reads as the same text, alone and joined below a folder whose own name is Cyrillic.
TEST(PathText, NamesReachTheSystemAsTheirCharacters) {
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
  };
  const Case cases[] = {
      {"index.vlk", u"index.vlk"},
      {"Химия 9 класс.vlk", u"Химия 9 класс.vlk"},
      {"Ёлка — ёжик", u"Ёлка — ёжик"},
      {"数学", u"数学"},
      {"\xF0\x9F\x98\x80.txt", u"\U0001F600.txt"},  // beyond 16 bits: a surrogate pair there
  };
  TempDir dir;
  const fs::path folder = dir.Path() / PathOf("Класс");
  fs::create_directory(folder);
  ASSERT_EQ(NamesIn(dir.Path()), std::vector{SystemName("Класс", u"Класс")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const fs::path file = PathOf(TextOf(folder) + "/" + std::string(c.utf8));
    testing::WriteFileBytes(file, "x");
    ASSERT_EQ(NamesIn(folder), std::vector{SystemName(c.utf8, c.utf16)});
    EXPECT_EQ(TextOf(fs::directory_iterator(folder)->path().filename()), c.utf8);
    EXPECT_EQ(TextOf(file.filename()), c.utf8);
    EXPECT_EQ(folder / PathOf(c.utf8), file);
    fs::remove(file);
  }
}

// A text that is not UTF-8, or a Windows name that is not UTF-16 (a lone surrogate, which
// damaged folders and old tools leave), still gives a path and a text; nothing throws.
TEST(PathText, MalformedTextsAndNamesGiveAPathAndATextAlike) {
  const std::string malformed =
      "a\xFF"
      "b\xD0";
  EXPECT_NO_THROW(PathOf(malformed));
#if defined(_WIN32)
  EXPECT_EQ(PathOf(malformed).native(), L"a\uFFFDb\uFFFD");
  const fs::path loneSurrogate(std::wstring{L'x', wchar_t{0xD800}, L'y'});
  EXPECT_EQ(TextOf(loneSurrogate), "x\xEF\xBF\xBDy");
#else
  EXPECT_EQ(PathOf(malformed).native(), malformed);
  EXPECT_EQ(TextOf(PathOf(malformed)), malformed);
#endif
}

// The programs run with UTF-8 as their code page, so the C runtime's narrow file names (and the
// system's "A" calls behind them) read the program's texts as UTF-8, not as the machine's ANSI
// code page would have them.
TEST(ProgramCodePage, NarrowFileNamesOfTheRuntimeAreUtf8) {
#if defined(_WIN32)
  EXPECT_EQ(GetACP(), UINT{CP_UTF8});
#endif
  TempDir dir;
  const std::string name = TextOf(dir.Path()) + "/Журнал.txt";
  std::FILE* const file = std::fopen(name.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(NamesIn(dir.Path()), std::vector{SystemName("Журнал.txt", u"Журнал.txt")});
}

}  // namespace
}  // namespace zunta
