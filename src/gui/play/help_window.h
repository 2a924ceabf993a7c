#pragma once

#include <QDialog>
#include <QString>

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

}  // namespace zunta
