#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace zunta {

// The windows show texts that come from files, paths, the command line and other programs
// (pseudonyms, subtitles, questions, parts, identifiers, file and folder names) as they are:
// nothing is parsed as markup, so a pseudonym such as "<img src=/dev/zero>" loads no image and
// "<h1>X</h1>" draws no heading. Qt guesses markup in a label, a message box and a tooltip unless
// told otherwise; these helpers tell it.

// A label that shows its text as plain text, whatever the text holds.
void MakePlain(QLabel& label);
QLabel* NewPlainLabel(const QString& text, QWidget* parent);

// A modal message box with a plain-text text and the program's OK button.
void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text);

// What a tooltip shows for a widget's plain tooltip text: the text escaped, so that the tooltip's
// own guess finds nothing to draw but the characters.
QString ToolTipMarkup(const QString& plainText);

// Shows every widget's tooltip as plain text (ToolTipMarkup of its toolTip()); installed once on
// the application, before the first window. Widgets keep their tooltip texts as they are, for
// screen readers and tests.
class PlainToolTips : public QObject {
  Q_OBJECT

 public:
  // Installs one on the running application, unless one is there already.
  static void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace zunta
