#include "core/app/file_type.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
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
  fs::path Share() const { return dir_ / "share"; }
  fs::path PackageFile() const { return Share() / "mime" / "packages" / "x-zunta-game.xml"; }
  fs::path IconCopy(const std::string& size) const {
    return Share() / "icons" / "hicolor" / size / "mimetypes" / "application-x-zunta-game.png";
  }
  bool Register(const std::string& icon) const {
    return RegisterFileType(kGameFileTypeName, kGameFileExtension, kGameFileDescription, icon);
  }

  TempDir dir_;
  ScopedEnv dataHome_{"XDG_DATA_HOME", (dir_ / "share").string()};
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

// Every start rewrites the entry, so a new icon (or a moved program folder) takes effect.
TEST_F(FileTypeTest, EveryStartRewritesTheEntry) {
  WriteFileBytes(dir_ / "a.png", PngHeader(48, "old"));
  ASSERT_TRUE(Register((dir_ / "a.png").string()));
  WriteFileBytes(PackageFile(), "stale");
  fs::create_directory(dir_ / "moved");
  WriteFileBytes(dir_ / "moved" / "zunta.png", PngHeader(48, "new"));
  ASSERT_TRUE(Register((dir_ / "moved" / "zunta.png").string()));
  EXPECT_EQ(ReadFileBytes(PackageFile()), kPackage);
  EXPECT_EQ(ReadFileBytes(IconCopy("48x48")), PngHeader(48, "new"));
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

}  // namespace
}  // namespace zunta
