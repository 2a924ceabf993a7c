#pragma once

#include "teacher/teacher_dialogs.h"

namespace zunta {

// The desktop's own dialogs: the platform's folder and file dialogs, Qt's message boxes with
// plain text, the print dialog and the browser through QDesktopServices.
class DesktopDialogs : public TeacherDialogs {
 public:
  QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter) override;
  QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                         const QString& filter) override;
  std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                 const QString& initial, int maxLength) override;
  bool Confirm(QWidget* parent, const QString& title, const QString& question) override;
  void ShowError(QWidget* parent, const QString& title, const QString& text) override;
  bool Print(QWidget* parent, QTextDocument& document) override;
  bool OpenInBrowser(const QUrl& page) override;
};

}  // namespace zunta
