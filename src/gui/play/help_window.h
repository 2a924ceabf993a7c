#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QTextBrowser;

namespace zunta {

// The help page in a window of the program's own, for a desktop that cannot open it: the page
// and the pages it links to in a text browser, closed with Esc or the window's close button. It
// deletes itself once closed.
class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  // Shows `file` (an HTML page); `parent` is the window it stands over.
  HelpWindow(const QString& file, QWidget* parent);

  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

// Opens the help page for the window `parent`: the first of the help files in the data folder or
// the program folder, with the desktop's program for it (`openDocument`, the desktop's own when
// empty), else in a HelpWindow; says so when there is none or none opens.
void OpenHelp(QWidget& parent, const QString& dataFolder, const QString& appFolder,
              const std::function<bool(const QString& file)>& openDocument);

}  // namespace zunta
