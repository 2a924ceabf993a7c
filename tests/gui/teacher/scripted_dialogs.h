#pragma once

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <deque>
#include <optional>

#include "teacher/teacher_dialogs.h"

namespace zunta::testing {

// The desktop's dialogs answered by the test: each question takes the next prepared answer (a
// cancel when none is left), and every message, question, print and page shown is kept.
class ScriptedDialogs : public TeacherDialogs {
 public:
  std::deque<QString> folders;    // ChooseFolder answers
  std::deque<QString> openFiles;  // ChooseOpenFile answers
  std::deque<QString> saveFiles;  // ChooseSaveFile answers
  std::deque<QString> texts;      // AskText answers; a null text cancels
  std::deque<bool> confirms;      // Confirm answers
  bool browserOpens = true;
  bool printerPrints = true;

  QStringList errors;      // ShowError texts
  QStringList questions;   // Confirm questions
  int textMaxLength = -1;  // of the last AskText
  QString printedText;     // the plain text of the document last printed
  int printedPictures = 0;
  QUrl openedPage;

  QString ChooseFolder(QWidget*, const QString&, const QString&) override { return Take(folders); }
  QString ChooseOpenFile(QWidget*, const QString&, const QString&) override {
    return Take(openFiles);
  }
  QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
    return Take(saveFiles);
  }
  std::optional<QString> AskText(QWidget*, const QString&, const QString&, const QString&,
                                 int maxLength) override {
    textMaxLength = maxLength;
    const QString answer = Take(texts);
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
  bool Confirm(QWidget*, const QString&, const QString& question) override {
    questions << question;
    if (confirms.empty()) return false;
    const bool answer = confirms.front();
    confirms.pop_front();
    return answer;
  }
  void ShowError(QWidget*, const QString&, const QString& text) override { errors << text; }
  bool Print(QWidget*, QTextDocument& document) override {
    if (!printerPrints) return false;
    printedText = document.toPlainText();
    printedPictures = 0;
    for (int k = 1; k < 100; ++k) {
      const QVariant picture =
          document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart:%1").arg(k)));
      if (!picture.isValid()) break;
      ++printedPictures;
    }
    return true;
  }
  bool OpenInBrowser(const QUrl& page) override {
    openedPage = page;
    return browserOpens;
  }

 private:
  static QString Take(std::deque<QString>& answers) {
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace zunta::testing
