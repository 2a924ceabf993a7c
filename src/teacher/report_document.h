#pragma once

#include <QString>
#include <memory>

class QTextDocument;

namespace zunta {

// The report page as a document for the window and the printer. Qt's rich text knows no inline
// SVG and runs no script: each chart is drawn into a picture that the document keeps under a name
// of its own and shows in the chart's place, at the chart's size; the page's script (which only
// sorts the matrix) is left out. The texts stay as the page escaped them, so nothing in them
// becomes markup.
std::unique_ptr<QTextDocument> MakeReportDocument(const QString& html);

// How many charts of `html` MakeReportDocument draws as pictures.
int ReportChartCount(const QString& html);

}  // namespace zunta
