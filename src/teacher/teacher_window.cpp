/*
 * Builds the teacher's main window: the class folder's row on top, three tabbed pages, and a
 * status line. OpenClassFolder is the one way in for a folder, whether chosen or remembered; it
 * checks the folder, stores it in the settings and hands it to each page. The pages do not know
 * each other: their signals meet here, where changes to pupils or games refresh the report and
 * messages go to Say.
 */
#include "teacher/teacher_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/ui/program_fonts.h"
#include "teacher/games_page.h"
#include "teacher/pupils_page.h"
#include "teacher/report_page.h"
#include "teacher/teacher_dialogs.h"
#include "teacher/teacher_look.h"

namespace zunta {

namespace {

const QString kWindowTitle = QStringLiteral("ZUNTA — учитель");

}  // namespace

TeacherWindow::TeacherWindow(TeacherDialogs& dialogs, QSettings& settings, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), settings_(settings) {
  setWindowTitle(kWindowTitle);
  auto* central = new QWidget(this);
  auto* title = new QLabel(kWindowTitle, central);
  title->setObjectName(QStringLiteral("TitleBar"));
  title->setTextFormat(Qt::PlainText);
  title->setFont(ProgramFont(QStringLiteral("Tahoma"), 10, true));

  auto* folderCaption = new QLabel(QStringLiteral("Папка класса:"), central);
  folderLabel_ = new QLabel(central);
  folderLabel_->setTextFormat(Qt::PlainText);
  folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The path's length does not count towards the row's width, so a long path cannot force the
  // window wider. The label takes the space that is left, and its tooltip holds the whole path.
  folderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont bold = folderLabel_->font();
  bold.setBold(true);
  folderLabel_->setFont(bold);
  choose_ = new QPushButton(QStringLiteral("Выбрать папку…"), central);
  choose_->setToolTip(
      QStringLiteral("Выбрать сетевую папку класса: в ней лежат псевдонимы, результаты и игры"));
  auto* folderRow = new QHBoxLayout;
  folderRow->setContentsMargins(10, 6, 10, 0);
  folderRow->addWidget(folderCaption);
  folderRow->addWidget(folderLabel_, 1);
  folderRow->addWidget(choose_);

  pages_ = new QTabWidget(central);
  pupils_ = new PupilsPage(dialogs_, pages_);
  games_ = new GamesPage(dialogs_, pages_);
  report_ = new ReportPage(dialogs_, pages_);
  pages_->addTab(pupils_, QStringLiteral("Ученики"));
  pages_->addTab(games_, QStringLiteral("Игры"));
  pages_->addTab(report_, QStringLiteral("Отчёт"));
  auto* pagesRow = new QVBoxLayout;
  pagesRow->setContentsMargins(10, 4, 10, 4);
  pagesRow->addWidget(pages_);

  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(title);
  layout->addLayout(folderRow);
  layout->addLayout(pagesRow, 1);
  setCentralWidget(central);

  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);
  status_->setContentsMargins(8, 2, 8, 2);
  statusBar()->addWidget(status_, 1);
  statusBar()->setSizeGripEnabled(true);

  choose_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  // Ctrl+1, Ctrl+2, Ctrl+3: the pages.
  for (int page = 0; page < pages_->count(); ++page) {
    // The key follows from the tab's position: index 0 gives Ctrl+1 and index 2 gives Ctrl+3.
    // Moving a tab therefore changes its key, and the sum yields digit keys for up to nine pages.
    auto* key =
        new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)), this);
    connect(key, &QShortcut::activated, this, [this, page] { pages_->setCurrentIndex(page); });
  }
  connect(choose_, &QPushButton::clicked, this, &TeacherWindow::ChooseClick);
  connect(pupils_, &PupilsPage::Said, this, &TeacherWindow::Say);
  connect(games_, &GamesPage::Said, this, &TeacherWindow::Say);
  connect(report_, &ReportPage::Said, this, &TeacherWindow::Say);
  // What changes the class makes the report out of date.
  connect(pupils_, &PupilsPage::ClassChanged, report_, &ReportPage::Refresh);
  // This reaches the report even while another tab is shown. ReportPage then keeps a failed
  // reading out of the status line, so the message of the page in front stays.
  connect(games_, &GamesPage::LibraryChanged, report_, &ReportPage::Refresh);
  // The report is made afresh when shown, since pupils may have played meanwhile.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    // Pages are compared by widget, not by index, so this still holds if the tabs are put in
    // another order.
    if (pages_->widget(index) == report_) report_->Refresh();
    if (pages_->widget(index) == pupils_) pupils_->Refresh();
  });

  // Each button's key is named in its tip.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    // findChildren also goes down into the pages, so their buttons are covered too. This has to
    // run after the pages are built and the shortcuts set. The report's refresh button, for
    // example, gets " (F5)" added to its tip.
    if (button->shortcut().isEmpty()) continue;
    button->setToolTip(button->toolTip() + QStringLiteral(" (") +
                       button->shortcut().toString(QKeySequence::NativeText) + QStringLiteral(")"));
  }
  folderLabel_->setText(QStringLiteral("не выбрана"));
  resize(960, 680);
}

// A folder that is empty or not found is refused before anything changes: the folder open until
// now, the remembered setting and the pages stay as they were.
bool TeacherWindow::OpenClassFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) {
    const QString text = QStringLiteral("Папка класса ") + folder +
                         QStringLiteral(" не найдена. Выберите другую папку.");
    Say(text, true);
    dialogs_.ShowError(this, kWindowTitle, text);
    return false;
  }
  // An absolute path is stored, so that the remembered folder does not depend on the directory the
  // program is started from next time.
  const QString path = QDir::cleanPath(info.absoluteFilePath());
  folder_ = ClassFolder(path.toStdString());
  settings_.setValue(QLatin1String(kFolderKey), path);
  // Written out at once, so the choice is kept even if the program later ends abnormally.
  settings_.sync();
  folderLabel_->setText(path);
  folderLabel_->setToolTip(path);
  // Said first, so that what the pages find in the folder stays in the status line.
  Say(QStringLiteral("Открыта папка класса ") + path, false);
  pupils_->SetClassFolder(folder_);
  games_->SetClassFolder(folder_);
  report_->SetClassFolder(folder_);
  return true;
}

// The check is made here as well because OpenClassFolder would answer a missing folder with an
// error dialog. A remembered folder that cannot be reached is passed over silently and its setting
// is kept, so it opens again at a later start once it is back.
void TeacherWindow::OpenRememberedFolder() {
  const QString remembered = settings_.value(QLatin1String(kFolderKey)).toString();
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) OpenClassFolder(remembered);
}

void TeacherWindow::ChooseClick() {
  const QString start =
      folder_.Empty() ? QDir::homePath() : QString::fromStdString(folder_.Folder());
  const QString chosen = dialogs_.ChooseFolder(this, QStringLiteral("Папка класса"), start);
  // An empty answer means the dialog was cancelled, and the current folder stays open.
  if (!chosen.isEmpty()) OpenClassFolder(chosen);
}

// The colour is set through the label's own palette and replaced at each message, so a success
// after a failure does not stay red.
void TeacherWindow::Say(const QString& text, bool failure) {
  QPalette palette = status_->palette();
  palette.setColor(QPalette::WindowText, failure ? kTeacherErrorColour : kTeacherDoneColour);
  status_->setPalette(palette);
  status_->setText(text);
}

}  // namespace zunta
