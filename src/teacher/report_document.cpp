/*
 * Turns the report's HTML into a QTextDocument in which inline charts have become pictures.
 * Scripts are cut out first, then each chart's markup is rendered and replaced by an image tag,
 * and the pictures are registered under the tags' names once the HTML is set. Tags are found by
 * plain, case-sensitive text search, not by parsing the HTML.
 */
#include "teacher/report_document.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <utility>
#include <vector>

namespace zunta {

namespace {

constexpr QStringView kSvgOpen = u"<svg";
constexpr QStringView kSvgClose = u"</svg>";
constexpr QStringView kScriptOpen = u"<script";
constexpr QStringView kScriptClose = u"</script>";
// Charts are drawn at twice the screen's pixels, so that they print sharp enough.
constexpr int kChartScale = 2;

QString WithoutScripts(QString html) {
  // After a removal the following text has moved up to `at`, so the search goes on from the same
  // place. A script that is never closed takes the rest of the page with it.
  for (qsizetype at = html.indexOf(kScriptOpen); at >= 0; at = html.indexOf(kScriptOpen, at)) {
    const qsizetype end = html.indexOf(kScriptClose, at);
    if (end < 0) {
      html.truncate(at);
      break;
    }
    html.remove(at, end + kScriptClose.size() - at);
  }
  return html;
}

}  // namespace

int ReportChartCount(const QString& html) {
  int count = 0;
  for (qsizetype at = html.indexOf(kSvgOpen); at >= 0; at = html.indexOf(kSvgOpen, at + 1)) {
    if (html.indexOf(kSvgClose, at) < 0) break;
    ++count;
  }
  return count;
}

std::unique_ptr<QTextDocument> MakeReportDocument(const QString& html) {
  auto document = std::make_unique<QTextDocument>();
  QString page = WithoutScripts(html);
  int chart = 0;
  std::vector<std::pair<QUrl, QImage>> pictures;
  for (qsizetype at = page.indexOf(kSvgOpen); at >= 0; at = page.indexOf(kSvgOpen, at)) {
    const qsizetype end = page.indexOf(kSvgClose, at);
    if (end < 0) break;
    const qsizetype length = end + kSvgClose.size() - at;
    QSvgRenderer renderer(page.mid(at, length).toUtf8());
    QString replacement;
    if (renderer.isValid()) {
      const QSize size =
          renderer.defaultSize().isEmpty() ? QSize(400, 200) : renderer.defaultSize();
      // A chart of 400 × 200 is painted into 800 × 400 pixels, while its tag below still asks for
      // 400 × 200.
      QImage picture(size * kChartScale, QImage::Format_ARGB32_Premultiplied);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      renderer.render(&painter);
      painter.end();
      const QString name = QStringLiteral("chart:%1").arg(++chart);
      pictures.emplace_back(QUrl(name), std::move(picture));
      replacement = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                        .arg(name)
                        .arg(size.width())
                        .arg(size.height());
    }
    // A chart that cannot be rendered leaves `replacement` empty, so its markup simply disappears.
    page.replace(at, length, replacement);
    at += replacement.size();
  }
  // setHtml clears the document's pictures: they are added to the finished document.
  document->setHtml(page);
  for (const auto& [name, picture] : pictures) {
    document->addResource(QTextDocument::ImageResource, name, QVariant(picture));
  }
  return document;
}

}  // namespace zunta
