// zunta-teacher: the teacher's window on a class folder.
#include <QApplication>
#include <QSettings>
#include <QStringList>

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
