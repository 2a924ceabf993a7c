#pragma once

#include <QFont>
#include <QString>

namespace zunta {

// Makes the fonts the windows are designed in available: Tahoma from the program's Fonts/ folder
// or from the Wine fonts (which fontconfig does not scan; its bold is made from the regular
// face), and stand-ins for the Windows fonts
// that have none here (Verdana by DejaVu Sans, Times New Roman by Liberation Serif). Safe to call
// more than once. Returns whether Tahoma is available afterwards; without it, Tahoma is replaced
// by DejaVu Sans.
bool LoadProgramFonts();

// A font of the given family and size in points, the way the windows name them
// (for example ProgramFont("Tahoma", 8.25)).
QFont ProgramFont(const QString& family, double points, bool bold = false);

}  // namespace zunta
