/*
 * Carries out each request with a modal dialog or a desktop service and hands the answer back as a
 * plain value. A cancelled file or folder choice is an empty string, a cancelled text input is
 * nullopt, and a declined question or print is false. No state is kept between calls; the dialogs
 * built here live on the stack and end with their method.
 */
#include "teacher/desktop_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

namespace zunta {

QString DesktopDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

QString DesktopDialogs::ChooseOpenFile(QWidget* parent, const QString& title,
                                       const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
}

QString DesktopDialogs::ChooseSaveFile(QWidget* parent, const QString& title,
                                       const QString& suggested, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

std::optional<QString> DesktopDialogs::AskText(QWidget* parent, const QString& title,
                                               const QString& label, const QString& initial,
                                               int maxLength) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setTextValue(initial);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Отмена"));
  // QInputDialog has no length setting, so the limit goes to the line edit inside it, which also
  // cuts an initial text that is longer.
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(maxLength);
  // The label may name a pseudonym: it is shown as typed, never as markup.
  for (QLabel* text : dialog.findChildren<QLabel*>()) text->setTextFormat(Qt::PlainText);
  // An accepted empty text comes back as an empty string, which is distinct from nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

bool DesktopDialogs::Confirm(QWidget* parent, const QString& title, const QString& question) {
  QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  // "Нет" is both the default and the escape button, so a stray Enter, Escape or closing the
  // window gives false.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

void DesktopDialogs::ShowError(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

bool DesktopDialogs::Print(QWidget* parent, QTextDocument& document) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
  if (dialog.exec() != QDialog::Accepted) return false;
  // print() reports nothing back, so true means that the document was handed to the printer set in
  // the dialog.
  document.print(&printer);
  return true;
}

bool DesktopDialogs::OpenInBrowser(const QUrl& page) {
  return QDesktopServices::openUrl(page);
}

}  // namespace zunta
