#include "gui/play/help_window.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/program_title.h"
#include "gui/ui/plain_text.h"

namespace zunta {

HelpWindow::HelpWindow(const QString& file, QWidget* parent) : QDialog(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Справка — %1").arg(kProgramTitle));
  browser_ = new QTextBrowser(this);  // owned by the window
  browser_->setOpenLinks(true);
  // Pages of the help folder open here; a link out of it goes to the desktop, which may open it.
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl::fromLocalFile(file));
  auto* layout = new QVBoxLayout(this);  // owned by the window
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // A reading width and most of the screen's height, never more than the screen has.
  // Over the middle of the window it stands over, inside the screen's free area.
  QSize size(760, 600);
  if (const QScreen* screen = parent != nullptr ? parent->screen() : nullptr) {
    const QRect free = screen->availableGeometry();
    size = size.boundedTo(free.size() * 9 / 10);
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(parent->geometry().center());
    frame.moveLeft(std::clamp(frame.left(), free.left(), free.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), free.top(), free.bottom() + 1 - frame.height()));
    move(frame.topLeft());
  }
  resize(size);
}

void OpenHelp(QWidget& parent, const QString& dataFolder, const QString& appFolder,
              const std::function<bool(const QString& file)>& openDocument) {
  const QStringList files = {dataFolder + "index.chm", dataFolder + "index.htm",
                             appFolder + "index.chm", appFolder + "index.htm"};
  for (const QString& file : files) {
    if (!QFileInfo(file).isFile()) continue;
    const bool opened =
        openDocument ? openDocument(file) : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    if (opened) return;
    // No desktop program for it: the page in a window of our own, the first one that is a web
    // page (a compiled help file has no reader here).
    for (const QString& page : files) {
      if (page.endsWith(".htm") && QFileInfo(page).isFile()) {
        auto* help = new HelpWindow(page, &parent);  // deletes itself when closed
        help->show();
        help->activateWindow();
        return;
      }
    }
    QMessageBox box(QMessageBox::Information, kProgramTitle,
                    QString("Справку не удалось открыть: %1").arg(file), QMessageBox::Ok, &parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return;
  }
  ShowPlainMessage(&parent, QMessageBox::Information, kProgramTitle, "Справка отсутствует.");
}

}  // namespace zunta
