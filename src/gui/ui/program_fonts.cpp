#include "gui/ui/program_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace zunta {
namespace {

bool HasFamily(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QStringList FontFolders() {
  QStringList folders;
  if (QCoreApplication::instance() != nullptr) {
    folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Fonts"));
  }
  folders << QStringLiteral("/usr/share/wine/fonts");
  return folders;
}

// Only the regular face is added: the Wine bold face draws hairline strokes at the small sizes the
// windows use, while the bold that the font engine makes from the regular face reads as bold.
void AddTahoma() {
  for (const QString& folder : FontFolders()) {
    const QString path = QDir(folder).filePath(QStringLiteral("tahoma.ttf"));
    if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) return;
  }
}

void Substitute(const QString& family, const QString& standIn) {
  if (HasFamily(family) || QFont::substitutes(family).contains(standIn, Qt::CaseInsensitive))
    return;
  QFont::insertSubstitution(family, standIn);
}

}  // namespace

bool LoadProgramFonts() {
  if (!HasFamily(QStringLiteral("Tahoma"))) AddTahoma();
  const bool tahoma = HasFamily(QStringLiteral("Tahoma"));
  Substitute(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
  Substitute(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
  Substitute(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  return tahoma;
}

QFont ProgramFont(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace zunta
