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

void AddTahoma() {
  for (const QString& folder : FontFolders()) {
    bool added = false;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
      const QString path = QDir(folder).filePath(QString::fromLatin1(file));
      if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) added = true;
    }
    if (added) return;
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
