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
// Here: when a system data folder ($XDG_DATA_DIRS, else /usr/local/share and /usr/share) holds
// mime/packages/x-<type>-game.xml declaring the type, as the installed program's package does,
// nothing is written. Otherwise the user's shared-mime-info package ($XDG_DATA_HOME, else
// ~/.local/share, then mime/packages/) declares the type "application/x-<type name>-game" with
// Description as its comment and a glob for Extension (MimePackageText); Icon, the path of a PNG
// or SVG image, is copied into the user's hicolor icon theme under MimeIconName; a file that holds
// those bytes already is left alone. update-mime-database, when present, rebuilds the user's mime
// folder when the package changed or the database does not know the glob yet (its output and
// failure do not matter), so an unchanged start costs a few reads. Under Windows: the three
// default values of <Extension>, <TypeName> and <TypeName>\DefaultIcon in the user's part of
// HKEY_CLASSES_ROOT (HKEY_CURRENT_USER\Software\Classes), Icon being "file,index" there; a value
// that holds its text already is not written again. An empty Icon registers no icon. True when
// the type is recorded, by the system's package or the user's.
bool RegisterFileType(std::string_view TypeName, std::string_view Extension,
                      std::string_view Description, std::string_view Icon);

// The desktop's name for the type: "application/x-zunta-game" for "ZUNTA"; "" for a type name
// with no letter or digit.
std::string MimeTypeName(std::string_view TypeName);

// The type's icon in the icon theme: "application-x-zunta-game"; "" as MimeTypeName.
std::string MimeIconName(std::string_view TypeName);

// The shared-mime-info package that declares the type, as the user's entry holds it and the
// installed package ships it; "" when TypeName gives no type or Extension is not a plain name.
std::string MimePackageText(std::string_view TypeName, std::string_view Extension,
                            std::string_view Description, bool WithIcon);

}  // namespace zunta
