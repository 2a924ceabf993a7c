#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class QTextDocument;
class QWidget;

namespace zunta {

// The desktop's dialogs and services that the teacher's window asks: choosing folders and files,
// a line of text, a yes or no, an error, printing and the browser. The window takes them through
// this seam, so that tests answer for the user. Every text shown is plain text, never markup.
class TeacherDialogs {
 public:
  virtual ~TeacherDialogs() = default;

  // A folder, or an empty text when the user cancels.
  virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
  // A file to read; `filter` as Qt's file dialogs take it. Empty when cancelled.
  virtual QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter) = 0;
  // A file to write, `suggested` first; empty when cancelled.
  virtual QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                                 const QString& filter) = 0;
  // A line of text of at most `maxLength` characters, `initial` first; nothing when cancelled.
  virtual std::optional<QString> AskText(QWidget* parent, const QString& title,
                                         const QString& label, const QString& initial,
                                         int maxLength) = 0;
  // A yes or no; the answer that does no harm (no) is the default.
  virtual bool Confirm(QWidget* parent, const QString& title, const QString& question) = 0;
  virtual void ShowError(QWidget* parent, const QString& title, const QString& text) = 0;
  // The desktop's print dialog, then the document printed; false when cancelled.
  virtual bool Print(QWidget* parent, QTextDocument& document) = 0;
  // Opens a local page in the desktop's browser; false when no browser took it.
  virtual bool OpenInBrowser(const QUrl& page) = 0;
};

}  // namespace zunta
