// The report page: the class report shown with its charts drawn, saved as HTML and as CSV,
// printed and opened in the browser, with every failure said; made again when the class changes.
#include "teacher/report_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>

#include "core/report/report_csv.h"
#include "teacher/pupils_page.h"
#include "teacher/report_document.h"
#include "teacher_fixture.h"

namespace zunta::testing {
namespace {

using ReportPageTest = TeacherFixture;

// A class with one game, two pupils who have each won it once, and a third without wins whose
// pseudonym looks like an HTML tag. Tests that need an empty or damaged class use the plain
// fixture instead.
class ReportWithClass : public TeacherFixture {
 protected:
  void SetUp() override {
    // The base must run first: it creates the class folder that the helpers below write into.
    TeacherFixture::SetUp();
    AddGame("001-geometry", kGeometryId, "Геометрия");
    AddPupils({"Аня", "Борис", "<img src=x>"});
    AddWin("Аня", kGeometryId, 6543, 5);
    AddWin("Борис", kGeometryId, 5000, 6);
  }

  // Each call opens a new window and destroys the one before, so call it once in a test and add
  // the games and pupils beforehand.
  ReportPage& Page() {
    TeacherWindow& shown = OpenWindow();
    shown.Pages()->setCurrentWidget(shown.Report());
    return *shown.Report();
  }
};

TEST_F(ReportWithClass, ShowsTheReportWithItsChartsDrawnAndItsTextsAsText) {
  ReportPage& page = Page();
  // This must be an ASSERT, since the report is dereferenced below and an empty optional has
  // nothing to give.
  ASSERT_TRUE(page.Report().has_value());
  const QString shown = page.View()->document()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Геометрия")));
  // The time of the first win: 6543 hundredths are 65,43 seconds, which is 1 minute and 5,43
  // seconds.
  EXPECT_TRUE(shown.contains(QStringLiteral("1:05,43")));
  // A pseudonym that looks like markup is a pseudonym on the page.
  EXPECT_TRUE(shown.contains(QStringLiteral("<img src=x>")));
  const int charts = ReportChartCount(QString::fromStdString(page.Report()->Html));
  // Without this the loop below would pass on a report with no charts, having checked nothing.
  ASSERT_GT(charts, 0);
  for (int k = 1; k <= charts; ++k) {
    // The drawn charts are image resources of the document, named chart:1, chart:2 and so on,
    // counted from 1. A valid variant may still hold an empty image, hence the two checks.
    const QVariant picture = page.View()->document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("chart:%1").arg(k)));
    ASSERT_TRUE(picture.isValid()) << k;
    EXPECT_FALSE(picture.value<QImage>().isNull()) << k;
  }
}

TEST_F(ReportWithClass, SavesThePageAndTheTablesAndSaysWhatCannotBeWritten) {
  ReportPage& page = Page();
  const std::filesystem::path html = temp / "отчёт.html";
  dialogs.saveFiles.push_back(QString::fromStdString(html.string()));
  QTest::mouseClick(page.SaveHtmlButton(), Qt::LeftButton);
  EXPECT_EQ(ReadFileBytes(html), page.Report()->Html);

  // Neither of these two folders exists yet, so saving has to create both.
  const std::filesystem::path csv = temp / "csv" / "term";
  dialogs.folders.push_back(QString::fromStdString(csv.string()));
  QTest::mouseClick(page.SaveCsvButton(), Qt::LeftButton);
  // The expected tables are built from the same report, and the separator here must be the one the
  // page uses, or the bytes will differ.
  const std::vector<CsvFile> tables = ReportCsvFiles(page.Report()->Report, ';');
  ASSERT_FALSE(tables.empty());
  for (const CsvFile& file : tables) {
    SCOPED_TRACE(file.Name);
    EXPECT_EQ(ReadFileBytes(csv / file.Name), file.Bytes);
  }
  EXPECT_TRUE(dialogs.errors.isEmpty());

  // A folder where the page would go: the failure is said, nothing is replaced.
  std::filesystem::create_directories(temp / "a folder.html");
  dialogs.saveFiles.push_back(QString::fromStdString((temp / "a folder.html").string()));
  QTest::mouseClick(page.SaveHtmlButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("не удалось записать")));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a folder.html"));

  // Cancelled dialogs write nothing.
  dialogs.errors.clear();
  // No answers are left in the queues, so both dialogs return a null string, which stands for a
  // cancel.
  QTest::mouseClick(page.SaveHtmlButton(), Qt::LeftButton);
  QTest::mouseClick(page.SaveCsvButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ReportWithClass, PrintsTheShownDocumentAndOpensThePageInTheBrowser) {
  ReportPage& page = Page();
  QTest::mouseClick(page.PrintButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.printedText.contains(QStringLiteral("Геометрия")));
  // The scripted printer counts chart:1, chart:2 and on until one is missing, so equal numbers
  // mean that every chart went along with the printed document.
  EXPECT_EQ(dialogs.printedPictures, ReportChartCount(QString::fromStdString(page.Report()->Html)));

  QTest::mouseClick(page.BrowserButton(), Qt::LeftButton);
  ASSERT_TRUE(dialogs.openedPage.isLocalFile());
  // The browser is given a local file, and that file must hold exactly the report shown.
  EXPECT_EQ(ReadFileBytes(dialogs.openedPage.toLocalFile().toStdString()), page.Report()->Html);
  EXPECT_TRUE(dialogs.errors.isEmpty());

  // The page address is still handed over, but the call now returns false, and the page must turn
  // that into one message.
  dialogs.browserOpens = false;
  QTest::mouseClick(page.BrowserButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("Браузер")));
}

TEST_F(ReportWithClass, TheOptionsAddTheUnplayedGamesAndAPageForEachPupil) {
  AddGame("002-algebra", kAlgebraId, "Алгебра");
  ReportPage& page = Page();
  // Nobody has played the second game: it is left out until asked for.
  EXPECT_FALSE(page.View()->document()->toPlainText().contains(QStringLiteral("Алгебра")));
  EXPECT_EQ(page.Report()->Html.find("<section class=\"pupil-page\">"), std::string::npos);
  // Setting the box in code is enough to make the report again; the text is read straight
  // afterwards, with no wait.
  page.AllGamesBox()->setChecked(true);
  EXPECT_TRUE(page.View()->document()->toPlainText().contains(QStringLiteral("Алгебра")));
  page.PupilPagesBox()->setChecked(true);
  EXPECT_NE(page.Report()->Html.find("<section class=\"pupil-page\">"), std::string::npos);
  // What is saved is what is shown.
  const std::filesystem::path html = temp / "pages.html";
  // Called directly with a path, this skips the file dialog. The saved bytes must include the
  // effect of both boxes.
  ASSERT_TRUE(page.SaveHtml(QString::fromStdString(html.string())));
  EXPECT_EQ(ReadFileBytes(html), page.Report()->Html);
}

TEST_F(ReportWithClass, IsMadeAgainWhenAPupilIsAdded) {
  ReportPage& page = Page();
  EXPECT_FALSE(page.View()->document()->toPlainText().contains(QStringLiteral("Вика")));
  dialogs.texts.push_back(QStringLiteral("Вика"));
  // The pupil is added on another page of the same window, so the change has to reach the report
  // page by itself before the click returns.
  QTest::mouseClick(window->Pupils()->AddButton(), Qt::LeftButton);
  EXPECT_TRUE(page.View()->document()->toPlainText().contains(QStringLiteral("Вика")));
}

TEST_F(ReportPageTest, AClassFolderWithoutItsFilesSaysWhichIsMissingAndMakesNone) {
  TeacherWindow& shown = OpenWindow();
  shown.Pages()->setCurrentWidget(shown.Report());
  ReportPage& page = *shown.Report();
  EXPECT_FALSE(page.Report().has_value());
  EXPECT_FALSE(page.SaveHtmlButton()->isEnabled());
  // Both files are missing, and the test accepts whichever one is named first.
  EXPECT_TRUE(window->Status()->text().contains(QStringLiteral("vusers.ctr")) ||
              window->Status()->text().contains(QStringLiteral("vgames.ctr")))
      << window->Status()->text().toStdString();
  // Trying to make a report must not create empty stores as a side effect.
  EXPECT_FALSE(std::filesystem::exists(Class().PlayersFile()));
  EXPECT_FALSE(std::filesystem::exists(Class().ResultsFile()));
}

TEST_F(ReportPageTest, ADamagedResultsFileGivesNoReportAndSaysWhy) {
  AddPupils({"Аня"});
  // The players file is sound, so the failure can come only from the results file, and the status
  // line must give its path.
  WriteFileBytes(Class().ResultsFile(), "not a results file");
  TeacherWindow& shown = OpenWindow();
  shown.Pages()->setCurrentWidget(shown.Report());
  ReportPage& page = *shown.Report();
  EXPECT_FALSE(page.Report().has_value());
  EXPECT_FALSE(page.SaveHtmlButton()->isEnabled());
  EXPECT_FALSE(page.PrintButton()->isEnabled());
  EXPECT_TRUE(window->Status()->text().contains(QString::fromStdString(Class().ResultsFile())));
}

TEST(ReportDocument, AChartThatCannotBeDrawnLeavesNothingInItsPlace) {
  // The markup holds a closed chart with broken content, a script, and a chart that is never
  // closed. The paragraphs on both sides of the broken chart must survive, and the script's text
  // must not show.
  const QString html = QStringLiteral(
      "<p>до</p><svg width=\"10mm\" height=\"5mm\"><rect width=\"oops\"</svg><p>после</p>"
      "<script>document.write('скрипт')</script><svg>без конца");
  const auto document = MakeReportDocument(html);
  const QString text = document->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("до")));
  EXPECT_TRUE(text.contains(QStringLiteral("после")));
  EXPECT_FALSE(text.contains(QStringLiteral("скрипт")));
  // Of the two svg openings only the first has a closing tag, and the expected count is 1.
  EXPECT_EQ(ReportChartCount(html), 1);
}

}  // namespace
}  // namespace zunta::testing
