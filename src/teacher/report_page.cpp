/*
 * Shows the class report and lets the teacher open it in a browser, save it or print it. Refresh
 * reads the class files and builds three things from one reading: the stored report with its
 * heading and options, its HTML, and the document shown in the view. The buttons work from that
 * stored result and read nothing again, so they need a Refresh that succeeded. Saving and the
 * browser both go through Write, while printing takes the document in the view. Results and
 * failures leave through the Said signal, which the window puts in its status line.
 */
#include "teacher/report_page.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <cstring>

#include "core/report/report_files.h"
#include "teacher/report_document.h"
#include "teacher/teacher_dialogs.h"

namespace zunta {

namespace {

const QString kTitle = QStringLiteral("Отчёт");

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

std::string MadeNow() {
  return QLocale(QLocale::Russian)
      .toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm"))
      .toStdString();
}

}  // namespace

ReportPage::ReportPage(TeacherDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
  note_ = new QLabel(this);
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  allGames_ = new QCheckBox(QStringLiteral("Все игры, и те, в которые не играли"), this);
  pupilPages_ = new QCheckBox(QStringLiteral("Страница на каждого ученика"), this);
  allGames_->setToolTip(QStringLiteral("Показать в отчёте и игры, в которые ещё никто не играл"));
  pupilPages_->setToolTip(
      QStringLiteral("Добавить к отчёту по странице A4 на каждого ученика, чтобы раздать их"));
  view_ = new QTextBrowser(this);
  // A click on a link must not make the view load another page in place of the report's document.
  view_->setOpenLinks(false);
  view_->setAccessibleName(QStringLiteral("Отчёт о классе"));

  refresh_ = new QPushButton(QStringLiteral("Обновить"), this);
  refresh_->setToolTip(QStringLiteral("Составить отчёт заново по файлам класса"));
  browser_ = new QPushButton(QStringLiteral("В браузере"), this);
  browser_->setToolTip(QStringLiteral("Открыть отчёт в браузере"));
  saveHtml_ = new QPushButton(QStringLiteral("Сохранить HTML…"), this);
  saveHtml_->setToolTip(QStringLiteral("Сохранить отчёт одной страницей HTML"));
  saveCsv_ = new QPushButton(QStringLiteral("Сохранить CSV…"), this);
  saveCsv_->setToolTip(
      QStringLiteral("Сохранить таблицы отчёта файлами CSV для электронной таблицы"));
  print_ = new QPushButton(QStringLiteral("Печать…"), this);
  print_->setToolTip(QStringLiteral("Напечатать отчёт"));

  refresh_->setShortcut(QKeySequence(Qt::Key_F5));
  saveHtml_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

  auto* options = new QHBoxLayout;
  options->addWidget(allGames_);
  options->addWidget(pupilPages_);
  options->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(refresh_);
  buttons->addStretch(1);
  buttons->addWidget(browser_);
  buttons->addWidget(saveHtml_);
  buttons->addWidget(saveCsv_);
  buttons->addWidget(print_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addWidget(note_);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);

  // The signals' bool argument is dropped: Refresh reads both boxes itself, so a click, a toggle
  // and a change of folder all take the same path.
  connect(refresh_, &QPushButton::clicked, this, &ReportPage::Refresh);
  connect(allGames_, &QCheckBox::toggled, this, &ReportPage::Refresh);
  connect(pupilPages_, &QCheckBox::toggled, this, &ReportPage::Refresh);
  connect(browser_, &QPushButton::clicked, this, &ReportPage::BrowserClick);
  connect(saveHtml_, &QPushButton::clicked, this, &ReportPage::SaveHtmlClick);
  connect(saveCsv_, &QPushButton::clicked, this, &ReportPage::SaveCsvClick);
  connect(print_, &QPushButton::clicked, this, &ReportPage::PrintClick);
  ShowButtons();
}

ReportPage::~ReportPage() {
  // The view is taken down after the members: it must not keep the document they own.
  view_->setDocument(nullptr);
}

void ReportPage::SetClassFolder(const ClassFolder& folder) {
  folder_ = folder;
  Refresh();
}

void ReportPage::Refresh() {
  // The old report goes first, so the early returns below leave nothing outdated to save or print.
  // The view lets go of the document before `document_` destroys it, because it holds a plain
  // pointer to it.
  report_.reset();
  view_->setDocument(nullptr);
  document_.reset();
  if (folder_.Empty()) {
    note_->setText(QStringLiteral("Выберите папку класса."));
    ShowButtons();
    return;
  }
  ReportSources sources;
  sources.Folder = folder_.Folder();
  sources.DataFolders = {folder_.DataFolder()};
  sources.AllGames = allGames_->isChecked();
  ReportReading reading = ReadClassReport(sources);
  if (!reading.Ok()) {
    const QString text = FromUtf8(reading.Text);
    note_->setText(text);
    note_->setVisible(true);
    // Said in the status line only to a teacher looking at the report: a report made again
    // behind another page (a pupil added to a class without results yet) would hide what
    // that page just said.
    if (isVisible()) emit Said(text, true);
    ShowButtons();
    return;
  }
  ReportHeading heading{folder_.Folder(), MadeNow(), {}};
  // This note goes into the heading, so the same text appears in the page and, through the loop
  // below, in the label above the view.
  if (reading.NoGames) heading.Notes.push_back(NoGamesNote(sources.DataFolders));
  QStringList notes;
  for (const std::string& line : heading.Notes) notes << FromUtf8(line);
  note_->setText(notes.join(QLatin1Char(' ')));
  note_->setVisible(!notes.isEmpty());
  ReportPageOptions page;
  page.PupilPages = pupilPages_->isChecked();
  // The HTML is made before the next line moves the report and the heading away; after that, both
  // may be read through `report_` alone.
  std::string html = ReportHtml(*reading.Report, heading, page);
  report_.emplace(Shown{std::move(*reading.Report), std::move(heading), page, std::move(html)});
  document_ = MakeReportDocument(FromUtf8(report_->Html));
  // The view shows the document that the printer is given, which the page owns.
  view_->setDocument(document_.get());
  ShowButtons();
}

// Reading again needs just a folder, so it stays possible after a failed reading. The other four
// buttons need a finished report. Refresh calls this on each of its ways out, which keeps the
// buttons in step with `report_`.
void ReportPage::ShowButtons() {
  const bool made = report_.has_value();
  refresh_->setEnabled(!folder_.Empty());
  for (QPushButton* button : {browser_, saveHtml_, saveCsv_, print_}) button->setEnabled(made);
}

// A failure is told twice: in the status line, where it stays, and in a dialog that the teacher
// has to close.
void ReportPage::Fail(const QString& text) {
  emit Said(text, true);
  dialogs_.ShowError(this, kTitle, text);
}

// Needs a report in `report_`, which is read here without a check; the callers make sure of it.
// Each caller fills one of the two paths and leaves the other empty. The heading and options are
// those stored by Refresh, so a saved page carries the time when the report was made, not the time
// when it was saved.
bool ReportPage::Write(const QString& html, const QString& csvFolder) {
  ReportOutputs outputs;
  outputs.HtmlPath = html.toStdString();
  outputs.CsvFolder = csvFolder.toStdString();
  outputs.Separator = ';';
  outputs.Heading = report_->Heading;
  outputs.Page = report_->Page;
  const ReportWriting written = WriteClassReport(report_->Report, outputs);
  if (written.Ok()) return true;
  Fail(QStringLiteral("Файл ") + FromUtf8(written.FailedFile) +
       QStringLiteral(" не удалось записать: ") +
       QString::fromLocal8Bit(std::strerror(written.SystemError)) + QStringLiteral("."));
  return false;
}

// An empty path is what a cancelled dialog returns, so it ends here without a message. A failed
// write has already been reported by Write, and the caller just gets false.
bool ReportPage::SaveHtml(const QString& path) {
  if (!report_ || path.isEmpty()) return false;
  if (!Write(path, QString())) return false;
  emit Said(QStringLiteral("Отчёт сохранён: ") + path, false);
  return true;
}

bool ReportPage::SaveCsv(const QString& folder) {
  if (!report_ || folder.isEmpty()) return false;
  if (!Write(QString(), folder)) return false;
  emit Said(QStringLiteral("Таблицы отчёта сохранены в папке ") + folder, false);
  return true;
}

void ReportPage::SaveHtmlClick() {
  if (!report_) return;
  const QString path =
      dialogs_.ChooseSaveFile(this, QStringLiteral("Сохранить отчёт"),
                              QDir(QDir::homePath()).filePath(QStringLiteral("report.html")),
                              QStringLiteral("Страница HTML (*.html *.htm)"));
  // The result is not needed here, as SaveHtml has told the teacher how it went.
  SaveHtml(path);
}

void ReportPage::SaveCsvClick() {
  if (!report_) return;
  const QString folder = dialogs_.ChooseFolder(
      this, QStringLiteral("Папка для таблиц отчёта (CSV)"), QDir::homePath());
  SaveCsv(folder);
}

void ReportPage::BrowserClick() {
  if (!report_) return;
  // The folder is made at the first click and used again afterwards, so a later click overwrites
  // the same report.html. A folder that could not be made is tried anew at the next click.
  // QTemporaryDir deletes its folder when destroyed, so it has to be a member: as a local it could
  // be gone before the browser reads the page.
  if (!browserFolder_ || !browserFolder_->isValid()) {
    browserFolder_ = std::make_unique<QTemporaryDir>();
  }
  if (!browserFolder_->isValid()) {
    Fail(QStringLiteral("Не удалось создать временную папку для отчёта."));
    return;
  }
  const QString path = browserFolder_->filePath(QStringLiteral("report.html"));
  if (!Write(path, QString())) return;
  if (!dialogs_.OpenInBrowser(QUrl::fromLocalFile(path))) {
    Fail(QStringLiteral("Браузер не открылся. Отчёт можно сохранить кнопкой «Сохранить HTML»."));
    return;
  }
  emit Said(QStringLiteral("Отчёт открыт в браузере."), false);
}

void ReportPage::PrintClick() {
  if (!report_ || !document_) return;
  // A cancelled print returns false and leaves the status line as it was.
  if (dialogs_.Print(this, *document_))
    emit Said(QStringLiteral("Отчёт отправлен на печать."), false);
}

}  // namespace zunta
