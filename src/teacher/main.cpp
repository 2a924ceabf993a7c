// zunta-teacher: the teacher's window on a class folder.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTranslator>

#include "teacher/desktop_dialogs.h"
#include "teacher/teacher_look.h"
#include "teacher/teacher_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quarn"));
  QApplication::setApplicationName(QStringLiteral("zunta-teacher"));
  QApplication::setApplicationDisplayName(QStringLiteral("ZUNTA — учитель"));
  QApplication::setDesktopFileName(QStringLiteral("ru.quarn.zunta.teacher"));
  zunta::ApplyTeacherLook(application);
  // The window speaks Russian whatever the locale, and so do the desktop's dialogs it opens
  // (their buttons come from Qt's own translations, when installed).
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  QSettings settings;
  zunta::DesktopDialogs dialogs;
  zunta::TeacherWindow window(dialogs, settings);
  // A folder on the command line opens that class; otherwise the one chosen last.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    window.OpenClassFolder(arguments.at(1));
  } else {
    window.OpenRememberedFolder();
  }
  window.show();
  return QApplication::exec();
}
