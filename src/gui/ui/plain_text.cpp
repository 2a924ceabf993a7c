/*
 * Keeps Qt from reading shown text as markup. Labels and message boxes are switched to the
 * plain-text format. Tooltips, which have no such switch, are caught by an event filter on the
 * application, which shows an escaped copy of the widget's text instead.
 */
#include "gui/ui/plain_text.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace zunta {

void MakePlain(QLabel& label) {
  label.setTextFormat(Qt::PlainText);
}

QLabel* NewPlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);  // owned by its parent
  MakePlain(*label);
  label->setText(text);
  return label;
}

void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text) {
  // The box starts with an empty text so that the format is already set when the real text
  // arrives.
  QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.exec();
}

QString ToolTipMarkup(const QString& plainText) {
  return Qt::convertFromPlainText(plainText, Qt::WhiteSpaceNormal);
}

void PlainToolTips::Install() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || application->findChild<PlainToolTips*>()) return;
  application->installEventFilter(new PlainToolTips(application));  // owned by the application
}

bool PlainToolTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // Item views show their items' tips themselves, from plain item texts of their own.
  if (widget->toolTip().isEmpty()) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), ToolTipMarkup(widget->toolTip()), widget, QRect(),
                     widget->toolTipDuration());
  // Stops the event here; passed on, it would let the widget show its tooltip itself from the
  // unescaped text.
  return true;
}

}  // namespace zunta
