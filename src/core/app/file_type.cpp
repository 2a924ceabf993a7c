#include "core/app/file_type.h"

#include <array>
#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
// windows.h first: the shell's header builds on it.
#include <shlobj.h>

#include "core/text/utf16.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "core/app/xdg_folders.h"
#include "core/files/platform_file_system.h"
#include "core/files/whole_file.h"

extern char** environ;
#endif

namespace zunta {

namespace {

// The glob for an extension given as ".vlk" or "vlk"; "" when it holds more than a plain name.
std::string GlobFor(std::string_view Extension) {
  if (!Extension.empty() && Extension.front() == '.') Extension.remove_prefix(1);
  if (Extension.empty()) return {};
  for (const char c : Extension) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (!plain) return {};
  }
  return "*." + std::string(Extension);
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string MimeTypeName(std::string_view TypeName) {
  std::string subtype;
  bool anyName = false;
  for (const char c : TypeName) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      subtype.push_back(c);
      anyName = true;
    } else if (c >= 'A' && c <= 'Z') {
      subtype.push_back(static_cast<char>(c - 'A' + 'a'));
      anyName = true;
    } else if (!subtype.empty() && subtype.back() != '-') {
      subtype.push_back('-');
    }
  }
  if (!anyName) return {};
  if (subtype.back() != '-') subtype.push_back('-');
  return "application/x-" + subtype + "game";
}

std::string MimeIconName(std::string_view TypeName) {
  std::string name = MimeTypeName(TypeName);
  if (!name.empty()) name[name.find('/')] = '-';
  return name;
}

std::string MimePackageText(std::string_view TypeName, std::string_view Extension,
                            std::string_view Description, bool WithIcon) {
  const std::string mimeType = MimeTypeName(TypeName);
  const std::string glob = GlobFor(Extension);
  if (mimeType.empty() || glob.empty()) return {};
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" +
      XmlEscaped(mimeType) + "\">\n";
  if (!Description.empty()) xml += "    <comment>" + XmlEscaped(Description) + "</comment>\n";
  if (WithIcon) xml += "    <icon name=\"" + XmlEscaped(MimeIconName(TypeName)) + "\"/>\n";
  xml += "    <glob pattern=\"" + XmlEscaped(glob) + "\"/>\n";
  xml += "  </mime-type>\n</mime-info>\n";
  return xml;
}

#if defined(_WIN32)

namespace {

// The user's own part of HKEY_CLASSES_ROOT: writing there needs no administrator, and Windows
// merges it over the machine's part for that user.
constexpr const wchar_t* kUserClasses = L"Software\\Classes\\";

// Whether a registry value holds a text already.
bool Holds(HKEY key, const std::wstring& value) {
  wchar_t old[1024];
  DWORD type = 0;
  DWORD size = sizeof old;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(old), &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  return type == REG_SZ && size == (value.size() + 1) * sizeof(wchar_t) &&
         std::wstring_view(old, value.size()) == value;
}

// Sets the default value of the user's class key keyName to value, a zero-terminated UTF-16
// string whose length counts the zero, unless it holds that text already: `changed` tells
// whether it was written.
bool SetClassDefault(std::string_view keyName, std::string_view value, bool& changed) {
  HKEY key = nullptr;
  const std::wstring name = kUserClasses + ToUtf16(keyName);
  if (RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring text = ToUtf16(value);
  bool ok = true;
  if (!Holds(key, text)) {
    ok = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    changed = changed || ok;
  }
  RegCloseKey(key);
  return ok;
}

// A name that may stand as one key below the classes: not empty, no separator.
bool IsKeyName(std::string_view name) {
  return !name.empty() && name.find('\\') == std::string_view::npos;
}

}  // namespace

bool RegisterFileType(std::string_view TypeName, std::string_view Extension,
                      std::string_view Description, std::string_view Icon) {
  if (!IsKeyName(TypeName) || !IsKeyName(Extension)) return false;
  bool changed = false;
  bool ok = SetClassDefault(Extension, TypeName, changed);
  ok = SetClassDefault(TypeName, Description, changed) && ok;
  if (!Icon.empty()) {
    ok = SetClassDefault(std::string(TypeName) + "\\DefaultIcon", Icon, changed) && ok;
  }
  // Explorer caches the types: tell it once something changed, so that game files show the type
  // without a new login.
  if (changed) SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  return ok;
}

#else

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxIconBytes = 4u << 20;
// A package of one type is a few hundred bytes; the database's glob list of a user a few kilobytes.
constexpr size_t kMaxPackageBytes = 1u << 20;

// The hicolor folder and file extension for an icon image, from its bytes: a PNG goes into the
// largest standard size folder that its width fills, an SVG into "scalable".
struct IconPlace {
  std::string folder;
  std::string extension;
};

std::optional<IconPlace> PlaceForIcon(std::string_view bytes, std::string_view path) {
  static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);
  if (bytes.size() >= 24 && bytes.substr(0, 8) == kPngSignature && bytes.substr(12, 4) == "IHDR") {
    uint32_t width = 0;
    for (size_t i = 16; i < 20; ++i) width = (width << 8) | static_cast<unsigned char>(bytes[i]);
    static constexpr std::array<uint32_t, 11> kSizes = {16, 22,  24,  32,  48, 64,
                                                        96, 128, 192, 256, 512};
    uint32_t size = kSizes.front();
    for (const uint32_t s : kSizes) {
      if (s <= width) size = s;
    }
    const std::string side = std::to_string(size);
    return IconPlace{side + "x" + side, ".png"};
  }
  const bool svgName = path.size() >= 4 && path.substr(path.size() - 4) == ".svg";
  if (svgName || bytes.find("<svg") != std::string_view::npos) {
    return IconPlace{"scalable", ".svg"};
  }
  return std::nullopt;
}

bool WriteCreatingFolders(const fs::path& file, std::string_view bytes) {
  if (PlatformFileSystem().CreateFolders(file.parent_path().string()) != 0) return false;
  return ReplaceWholeFile(file.string(), bytes) == 0;
}

// Writes bytes to file unless it holds them already. False when the file could not be written.
bool WriteWhenDifferent(const fs::path& file, std::string_view bytes, bool& written) {
  written = false;
  const WholeFile old = ReadWholeFile(file.string(), bytes.size());
  if (old.Status == WholeFileStatus::Ok && old.Bytes == bytes) return true;
  if (!WriteCreatingFolders(file, bytes)) return false;
  written = true;
  return true;
}

// Copies the icon image into the theme under iconName; false when there is no usable image.
bool InstallIcon(const std::string& dataHome, std::string_view Icon, const std::string& iconName) {
  if (Icon.empty()) return false;
  const WholeFile image = ReadWholeFile(std::string(Icon), kMaxIconBytes);
  if (image.Status != WholeFileStatus::Ok) return false;
  const std::optional<IconPlace> place = PlaceForIcon(image.Bytes, Icon);
  if (!place) return false;
  const fs::path file = fs::path(dataHome) / "icons" / "hicolor" / place->folder / "mimetypes" /
                        (iconName + place->extension);
  bool written = false;
  return WriteWhenDifferent(file, image.Bytes, written);
}

// Runs a program found on PATH with the given arguments, no shell, its input and output going
// nowhere, and waits for it a bounded time. Whatever happens is of no consequence to the caller.
void RunQuietly(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                     fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  }
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return;

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) return;
    if (Clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The name of the package file that declares the type: "x-zunta-game.xml".
std::string PackageFileName(const std::string& mimeType) {
  return mimeType.substr(mimeType.find('/') + 1) + ".xml";
}

// True when a system data folder holds a package for the type under its usual name, as the
// program's own package installs it; the user's entry would only repeat it.
bool SystemDeclares(const std::string& mimeType, const XdgEnvironment& environment) {
  const std::string declaration = "type=\"" + mimeType + "\"";
  for (const std::string& folder : SystemDataFolders(environment)) {
    const WholeFile package =
        ReadWholeFile(folder + "/mime/packages/" + PackageFileName(mimeType), kMaxPackageBytes);
    if (package.Status == WholeFileStatus::Ok &&
        package.Bytes.find(declaration) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// True when the user's mime database already maps the glob to the type.
bool DatabaseKnows(const fs::path& mimeFolder, const std::string& mimeType,
                   const std::string& glob) {
  const WholeFile globs = ReadWholeFile((mimeFolder / "globs2").string(), kMaxPackageBytes);
  return globs.Status == WholeFileStatus::Ok &&
         globs.Bytes.find(":" + mimeType + ":" + glob + "\n") != std::string::npos;
}

}  // namespace

bool RegisterFileType(std::string_view TypeName, std::string_view Extension,
                      std::string_view Description, std::string_view Icon) {
  const std::string mimeType = MimeTypeName(TypeName);
  const std::string glob = GlobFor(Extension);
  const XdgEnvironment environment = CurrentXdgEnvironment();
  if (mimeType.empty() || glob.empty()) return false;
  if (SystemDeclares(mimeType, environment)) return true;
  const std::string dataHome = UserDataHome(environment);
  if (dataHome.empty()) return false;

  const bool withIcon = InstallIcon(dataHome, Icon, MimeIconName(TypeName));
  const fs::path mimeFolder = fs::path(dataHome) / "mime";
  bool written = false;
  if (!WriteWhenDifferent(mimeFolder / "packages" / PackageFileName(mimeType),
                          MimePackageText(TypeName, Extension, Description, withIcon), written)) {
    return false;
  }
  if (written || !DatabaseKnows(mimeFolder, mimeType, glob)) {
    RunQuietly({"update-mime-database", mimeFolder.string()});
  }
  return true;
}

#endif

}  // namespace zunta
