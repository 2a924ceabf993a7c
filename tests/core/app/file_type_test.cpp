#include "core/app/file_type.h"

#if defined(_WIN32)
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "system_support.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WriteFileBytes;

// The start of a PNG file: signature and an IHDR chunk of the given square size, then a tag so
// that two icons differ.
std::string PngHeader(unsigned size, const std::string& tag) {
  std::string bytes("\x89PNG\r\n\x1A\n", 8);
  bytes += std::string("\0\0\0\x0D", 4) + "IHDR";
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(size >> shift));
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(size >> shift));
  return bytes + tag;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && fs::is_regular_file(fs::path(folder) / program)) return true;
  }
  return false;
}

const char kPackage[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-zunta-game\">\n"
    "    <comment>Quarn ZUNTA Game</comment>\n"
    "    <icon name=\"application-x-zunta-game\"/>\n"
    "    <glob pattern=\"*.vlk\"/>\n"
    "  </mime-type>\n"
    "</mime-info>\n";

class FileTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(_WIN32)
    GTEST_SKIP() << "the desktop's mime database is that of Linux desktops; Windows records the "
                    "type in the registry (FileTypeRegistry)";
#endif
  }

  fs::path Share() const {
    return dir_ / "share";
  }
  fs::path PackageFile() const {
    return Share() / "mime" / "packages" / "x-zunta-game.xml";
  }
  fs::path IconCopy(const std::string& size) const {
    return Share() / "icons" / "hicolor" / size / "mimetypes" / "application-x-zunta-game.png";
  }
  bool Register(const std::string& icon) const {
    return RegisterFileType(kGameFileTypeName, kGameFileExtension, kGameFileDescription, icon);
  }

  // The inode of a file: a rewrite by replacement gives a new one.
  static uint64_t InodeOf(const fs::path& file) {
    return testing::FileIdentity(file);
  }

  TempDir dir_;
  ScopedEnv dataHome_{"XDG_DATA_HOME", (dir_ / "share").string()};
  // The machine's own system folders (which may hold the installed program's package) stay out.
  ScopedEnv dataDirs_{"XDG_DATA_DIRS", (dir_ / "system").string()};
};

// The user's mime entry names the type, its description, the glob and the copied icon.
TEST_F(FileTypeTest, WritesTheMimePackageAndTheIcon) {
  const std::string icon = PngHeader(48, "first");
  WriteFileBytes(dir_ / "zunta.png", icon);
  ASSERT_TRUE(Register((dir_ / "zunta.png").string()));
  EXPECT_EQ(ReadFileBytes(PackageFile()), kPackage);
  EXPECT_EQ(ReadFileBytes(IconCopy("48x48")), icon);
  if (OnPath("update-mime-database")) {
    // The database was rebuilt from the package: the glob is known to the desktop.
    const std::string globs = ReadFileBytes(Share() / "mime" / "globs2");
    EXPECT_NE(globs.find("application/x-zunta-game:*.vlk"), std::string::npos) << globs;
  }
}

// A changed entry or icon is rewritten at the next start, so a new icon (or a moved program
// folder) takes effect.
TEST_F(FileTypeTest, AChangedEntryIsRewritten) {
  WriteFileBytes(dir_ / "a.png", PngHeader(48, "old"));
  ASSERT_TRUE(Register((dir_ / "a.png").string()));
  WriteFileBytes(PackageFile(), "stale");
  fs::create_directory(dir_ / "moved");
  WriteFileBytes(dir_ / "moved" / "zunta.png", PngHeader(48, "new"));
  ASSERT_TRUE(Register((dir_ / "moved" / "zunta.png").string()));
  EXPECT_EQ(ReadFileBytes(PackageFile()), kPackage);
  EXPECT_EQ(ReadFileBytes(IconCopy("48x48")), PngHeader(48, "new"));
}

// A start that finds the entry, the icon and the database as they should be writes nothing.
TEST_F(FileTypeTest, AnUnchangedEntryIsLeftAlone) {
  WriteFileBytes(dir_ / "zunta.png", PngHeader(64, "icon"));
  ASSERT_TRUE(Register((dir_ / "zunta.png").string()));
  const uint64_t package = InodeOf(PackageFile());
  const uint64_t icon = InodeOf(IconCopy("64x64"));
  const uint64_t globs = InodeOf(Share() / "mime" / "globs2");
  ASSERT_NE(package, 0u);
  ASSERT_TRUE(Register((dir_ / "zunta.png").string()));
  EXPECT_EQ(InodeOf(PackageFile()), package);
  EXPECT_EQ(InodeOf(IconCopy("64x64")), icon);
  EXPECT_EQ(InodeOf(Share() / "mime" / "globs2"), globs);
  EXPECT_EQ(ReadFileBytes(PackageFile()), kPackage);
}

// A database that lost the type (or was never built) is rebuilt though the entry is unchanged.
TEST_F(FileTypeTest, AMissingDatabaseIsRebuilt) {
  if (!OnPath("update-mime-database")) GTEST_SKIP() << "update-mime-database is not installed";
  ASSERT_TRUE(Register(""));
  const fs::path globs = Share() / "mime" / "globs2";
  ASSERT_TRUE(fs::exists(globs));
  for (const char* damaged : {"", "# nothing of ours\n"}) {
    SCOPED_TRACE(damaged);
    WriteFileBytes(globs, damaged);
    ASSERT_TRUE(Register(""));
    EXPECT_NE(ReadFileBytes(globs).find("application/x-zunta-game:*.vlk"), std::string::npos);
  }
}

// Where a system data folder holds the installed package for the type, the user gets no entry of
// their own; a package of another type, or one under another name, does not count.
TEST_F(FileTypeTest, TheSystemPackageMakesTheUserEntryUnneeded) {
  struct Case {
    const char* name;
    std::string dataDirs;  // relative to the test folder, ':'-separated
    std::string packageFolder;
    std::string packageName;
    std::string packageBytes;
    bool userEntry;
  };
  const std::string ours = kPackage;
  const std::string other = "<mime-type type=\"application/x-other-game\">";
  const std::vector<Case> cases = {
      {"in the only folder", "sys", "sys", "x-zunta-game.xml", ours, false},
      {"in the second folder", "a:sys", "sys", "x-zunta-game.xml", ours, false},
      {"with a trailing slash", "sys/", "sys", "x-zunta-game.xml", ours, false},
      {"another type under our name", "sys", "sys", "x-zunta-game.xml", other, true},
      {"our type under another name", "sys", "sys", "zunta.xml", ours, true},
      {"in a folder not listed", "a", "sys", "x-zunta-game.xml", ours, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Share());
    fs::remove_all(dir_ / "sys");
    WriteFileBytes(dir_ / "zunta.png", PngHeader(48, "icon"));
    fs::create_directories(dir_ / c.packageFolder / "mime" / "packages");
    WriteFileBytes(dir_ / c.packageFolder / "mime" / "packages" / c.packageName, c.packageBytes);
    std::string dirs;
    std::stringstream entries(c.dataDirs);
    for (std::string entry; std::getline(entries, entry, ':');) {
      dirs += (dirs.empty() ? "" : ":") + (dir_ / entry).string();
    }
    const ScopedEnv dataDirs("XDG_DATA_DIRS", dirs);
    EXPECT_TRUE(Register((dir_ / "zunta.png").string()));
    EXPECT_EQ(fs::exists(PackageFile()), c.userEntry);
    EXPECT_EQ(fs::exists(IconCopy("48x48")), c.userEntry);
  }
}

// The package the installed program ships is the one the program writes for a user, and the
// menu entry opens exactly that type: a drift between them would leave game files unopened.
TEST_F(FileTypeTest, TheShippedPackageAndMenuEntryMatch) {
  EXPECT_EQ(MimePackageText(kGameFileTypeName, kGameFileExtension, kGameFileDescription, true),
            kPackage);
  const fs::path packaging = fs::path(ZUNTA_SOURCE_DIR) / "packaging";
  EXPECT_EQ(ReadFileBytes(packaging / "x-zunta-game.xml"), kPackage);
  const std::string entry = ReadFileBytes(packaging / "ru.quarn.zunta.desktop");
  EXPECT_NE(entry.find("\nMimeType=" + MimeTypeName(kGameFileTypeName) + ";\n"), std::string::npos)
      << entry;
  EXPECT_EQ(MimeIconName(kGameFileTypeName), "application-x-zunta-game");
  EXPECT_EQ(MimePackageText("ZUNTA", "*.vlk", "x", false), "");
  EXPECT_EQ(MimeIconName("!!"), "");
}

// Icons go into the size folder they fill; without a usable icon the entry names none.
TEST_F(FileTypeTest, IconPlacesAndMissingIcons) {
  WriteFileBytes(dir_ / "big.png", PngHeader(300, "big"));
  ASSERT_TRUE(Register((dir_ / "big.png").string()));
  EXPECT_TRUE(fs::exists(IconCopy("256x256")));

  for (const std::string& icon : {std::string(), (dir_ / "absent.png").string()}) {
    fs::remove_all(Share());
    ASSERT_TRUE(Register(icon));
    const std::string package = ReadFileBytes(PackageFile());
    EXPECT_EQ(package.find("<icon"), std::string::npos) << package;
    EXPECT_NE(package.find("<glob pattern=\"*.vlk\"/>"), std::string::npos);
    EXPECT_FALSE(fs::exists(Share() / "icons"));
  }
}

// Without XDG_DATA_HOME the user's ~/.local/share is used.
TEST_F(FileTypeTest, FallsBackToTheHomeFolder) {
  const ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
  const ScopedEnv home("HOME", (dir_ / "home").string());
  ASSERT_TRUE(Register(""));
  EXPECT_TRUE(
      fs::exists(dir_ / "home" / ".local" / "share" / "mime" / "packages" / "x-zunta-game.xml"));
}

// Failures are reported as false and leave nothing half done; nothing throws.
TEST_F(FileTypeTest, FailuresAreQuiet) {
  // A data folder that is a plain file.
  WriteFileBytes(Share(), "not a folder");
  EXPECT_FALSE(Register(""));
  EXPECT_EQ(ReadFileBytes(Share()), "not a folder");
  fs::remove(Share());

  // Arguments that give no type or no glob.
  EXPECT_FALSE(RegisterFileType("", ".vlk", "Quarn ZUNTA Game", ""));
  EXPECT_FALSE(RegisterFileType("ZUNTA", "", "Quarn ZUNTA Game", ""));
  EXPECT_FALSE(RegisterFileType("ZUNTA", ".v*k", "Quarn ZUNTA Game", ""));
  EXPECT_FALSE(RegisterFileType("ZUNTA", "../vlk", "Quarn ZUNTA Game", ""));
  EXPECT_FALSE(fs::exists(Share()));

  // No usable home at all.
  const ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
  const ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_FALSE(Register(""));
}

// Texts of the entry are escaped for XML; the type name is reduced to what a mime name allows.
TEST_F(FileTypeTest, TextsAreEscaped) {
  ASSERT_TRUE(RegisterFileType("ZUNTA", "vlk", "Игры <Quarn> & \"ZUNTA\"", ""));
  const std::string package = ReadFileBytes(PackageFile());
  EXPECT_NE(package.find("<comment>Игры &lt;Quarn&gt; &amp; &quot;ZUNTA&quot;</comment>"),
            std::string::npos)
      << package;
  EXPECT_EQ(MimeTypeName("ZUNTA"), "application/x-zunta-game");
  EXPECT_EQ(MimeTypeName("Quarn Zunta!"), "application/x-quarn-zunta-game");
  EXPECT_EQ(MimeTypeName("Зунта"), "");
}

#if defined(_WIN32)

// The registry half, on the user's classes. HKEY_CURRENT_USER is redirected to a scratch key of
// the test, so that the machine's real file types stay as they are.
class FileTypeRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    scratchName_ = L"Software\\ZuntaTest-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, scratchName_.c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &scratch_, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, scratch_), ERROR_SUCCESS);
  }
  void TearDown() override {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (scratch_ != nullptr) RegCloseKey(scratch_);
    RegDeleteTreeW(HKEY_CURRENT_USER, scratchName_.c_str());
  }

  // The default value of a key below the user's classes; nullopt when there is none.
  std::optional<std::wstring> Default(const std::wstring& key) const {
    const std::wstring name = L"Software\\Classes\\" + key;
    wchar_t value[512];
    DWORD size = sizeof value;
    if (RegGetValueW(scratch_, name.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::wstring(value);
  }

  void SetDefault(const std::wstring& key, const std::wstring& value) const {
    const std::wstring name = L"Software\\Classes\\" + key;
    ASSERT_EQ(RegSetKeyValueW(scratch_, name.c_str(), nullptr, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  static bool Register(const std::string& icon) {
    return RegisterFileType(kGameFileTypeName, kGameFileExtension, kGameFileDescription, icon);
  }

  std::wstring scratchName_;
  HKEY scratch_ = nullptr;
};

// The three values, each the default value of its key; a Cyrillic program folder survives as
// the system's own UTF-16.
TEST_F(FileTypeRegistry, WritesTheThreeValuesOfTheType) {
  ASSERT_TRUE(Register("C:\\Класс\\zunta.exe,1"));
  EXPECT_EQ(Default(L".vlk"), L"ZUNTA");
  EXPECT_EQ(Default(L"ZUNTA"), L"Quarn ZUNTA Game");
  EXPECT_EQ(Default(L"ZUNTA\\DefaultIcon"), L"C:\\Класс\\zunta.exe,1");
}

// Every start writes the values again where they differ: a moved program folder gets its icon
// back, and a value that another program changed is put right.
TEST_F(FileTypeRegistry, AMovedProgramOrAChangedValueIsPutRight) {
  ASSERT_TRUE(Register("C:\\Old\\zunta.exe,1"));
  ASSERT_TRUE(Register("D:\\Новая\\zunta.exe,1"));
  EXPECT_EQ(Default(L"ZUNTA\\DefaultIcon"), L"D:\\Новая\\zunta.exe,1");
  SetDefault(L".vlk", L"OtherType");
  SetDefault(L"ZUNTA", L"");
  ASSERT_TRUE(Register("D:\\Новая\\zunta.exe,1"));
  EXPECT_EQ(Default(L".vlk"), L"ZUNTA");
  EXPECT_EQ(Default(L"ZUNTA"), L"Quarn ZUNTA Game");
}

// Without an icon none is registered; names that are no single key register nothing.
TEST_F(FileTypeRegistry, NoIconAndBadNames) {
  ASSERT_TRUE(Register(""));
  EXPECT_EQ(Default(L".vlk"), L"ZUNTA");
  EXPECT_EQ(Default(L"ZUNTA\\DefaultIcon"), std::nullopt);
  EXPECT_FALSE(RegisterFileType("", ".zzz", "x", ""));
  EXPECT_FALSE(RegisterFileType("A\\B", ".zzz", "x", ""));
  EXPECT_FALSE(RegisterFileType("ZZZ", "", "x", ""));
  EXPECT_EQ(Default(L".zzz"), std::nullopt);
  EXPECT_EQ(Default(L"ZZZ"), std::nullopt);
}

#endif

}  // namespace
}  // namespace zunta
