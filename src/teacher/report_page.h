#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/report/class_report.h"
#include "core/report/report_html.h"
#include "teacher/class_folder.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace zunta {

class TeacherDialogs;

// The class report of a class folder, as `zunta-tool report` reads and writes it: shown in the
// window (charts included), opened in the
// desktop's browser, saved as the HTML page or as the CSV files for a spreadsheet, printed
// through the desktop's print dialog. It is made again whenever the window is told the class
// changed, and by its own button, since pupils may be playing meanwhile.
class ReportPage : public QWidget {
  Q_OBJECT

 public:
  ReportPage(TeacherDialogs& dialogs, QWidget* parent = nullptr);
  ~ReportPage() override;

  void SetClassFolder(const ClassFolder& folder);
  // Makes the report again and shows it.
  void Refresh();

  // The report as last read, its page's heading and the page; for tests and the buttons.
  struct Shown {
    ClassReport Report;
    ReportHeading Heading;
    ReportPageOptions Page;
    std::string Html;
  };

  // Writes the page to `path`; false (said to the user) when it cannot be written.
  bool SaveHtml(const QString& path);
  // Writes the CSV files into the folder `folder`, made when missing.
  bool SaveCsv(const QString& folder);

  // The report as last made; for tests.
  const std::optional<Shown>& Report() const { return report_; }
  QTextBrowser* View() const { return view_; }
  QPushButton* RefreshButton() const { return refresh_; }
  QPushButton* BrowserButton() const { return browser_; }
  QPushButton* SaveHtmlButton() const { return saveHtml_; }
  QPushButton* SaveCsvButton() const { return saveCsv_; }
  QPushButton* PrintButton() const { return print_; }
  QCheckBox* AllGamesBox() const { return allGames_; }
  QCheckBox* PupilPagesBox() const { return pupilPages_; }

 signals:
  void Said(const QString& text, bool failure);

 private:
  void BrowserClick();
  void SaveHtmlClick();
  void SaveCsvClick();
  void PrintClick();
  void ShowButtons();
  void Fail(const QString& text);
  // Writes the page to `html` and the CSV files into `csvFolder` ("" for none) as the tool does.
  bool Write(const QString& html, const QString& csvFolder);

  TeacherDialogs& dialogs_;
  ClassFolder folder_;
  std::optional<Shown> report_;
  std::unique_ptr<QTextDocument> document_;
  // The page that the browser opens lives here while the window is open.
  std::unique_ptr<QTemporaryDir> browserFolder_;
  QLabel* note_ = nullptr;
  QCheckBox* allGames_ = nullptr;
  QCheckBox* pupilPages_ = nullptr;
  QTextBrowser* view_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QPushButton* browser_ = nullptr;
  QPushButton* saveHtml_ = nullptr;
  QPushButton* saveCsv_ = nullptr;
  QPushButton* print_ = nullptr;
};

}  // namespace zunta
