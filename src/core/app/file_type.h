#pragma once

#include <string>
#include <string_view>

namespace zunta {

// The game file type as start-up registers it; the icon is passed by the caller.
inline constexpr std::string_view kGameFileTypeName = "ZUNTA";
inline constexpr std::string_view kGameFileExtension = ".vlk";
inline constexpr std::string_view kGameFileDescription = "Quarn ZUNTA Game";

// Tells the desktop about the game file type so that game files show its name and icon. Run at
// every start, so a moved program folder or a new icon takes effect. Failures change nothing the
// program relies on; callers ignore the result, tests look at it.
//
// Here: the user's shared-mime-info package ($XDG_DATA_HOME, else ~/.local/share, then
// mime/packages/) declares the type "application/x-<type name>-game" with Description as its
// comment and a glob for Extension; Icon, the path of a PNG or SVG image, is copied into the
// user's hicolor icon theme under the type's icon name; then update-mime-database, when present,
// rebuilds the user's mime folder (its output and failure do not matter). Under Windows: the three
// default values of HKEY_CLASSES_ROOT\<Extension>, \<TypeName> and \<TypeName>\DefaultIcon, Icon
// being "file,index" there. An empty Icon registers no icon. True when the type was recorded.
bool RegisterFileType(std::string_view TypeName, std::string_view Extension,
                      std::string_view Description, std::string_view Icon);

// The desktop's name for the type: "application/x-zunta-game" for "ZUNTA"; "" for a type name
// with no letter or digit.
std::string MimeTypeName(std::string_view TypeName);

}  // namespace zunta
