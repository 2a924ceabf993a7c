#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/game/game_library.h"

#include "teacher/class_folder.h"
#include "teacher/game_check.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTemporaryDir;
class QTableWidget;

namespace zunta {

class TeacherDialogs;

// The games of a class folder's library, and the way a new game comes in: a game file or a
// game's text source is checked against the class's games, with every message of the check beside
// the line it concerns, then published to the class folder, or put in place of an older version.
class GamesPage : public QWidget {
  Q_OBJECT

 public:
  GamesPage(TeacherDialogs& dialogs, QWidget* parent = nullptr);

  void SetClassFolder(const ClassFolder& folder);
  // Scans the class's library again and shows it.
  void Refresh();
  // Checks the file at `path` and shows what the check says; what the check button does once
  // the file is chosen.
  void CheckFile(const QString& path);

  // The subtitles of the class's games, in the library's order; for tests.
  QStringList Games() const;
  const std::optional<GameCheck>& LastCheck() const { return check_; }

  QTableWidget* GameTable() const { return games_; }
  QTableWidget* MessageTable() const { return messages_; }
  QPlainTextEdit* SourceView() const { return source_; }
  QLabel* Verdict() const { return verdict_; }
  QPushButton* CheckButton() const { return check_button_; }
  QPushButton* PublishButton() const { return publish_; }
  QPushButton* ReplaceButton() const { return replace_; }
  QPushButton* RemoveButton() const { return remove_; }

 signals:
  void Said(const QString& text, bool failure);
  // The class's library changed.
  void LibraryChanged();

 private:
  void CheckClick();
  void PublishClick();
  void ReplaceClick();
  void RemoveClick();
  void ShowCheck();
  void ShowButtons();
  void ShowMessageLine(int row);
  void Fail(const QString& text);
  // The game file to publish for a check: the file itself, or the source packed into `scratch`.
  std::optional<std::string> GameFileOf(const GameCheck& check, QTemporaryDir& scratch);
  // Publishes the checked game; `replacing` is the game the replace button was pressed for.
  void Publish(const GameCheck& check, const std::optional<GameEntry>& replacing);

  TeacherDialogs& dialogs_;
  ClassFolder folder_;
  std::optional<GameCheck> check_;
  std::vector<GameEntry> library_;  // as the last scan listed it, slot 0 empty
  QLabel* note_ = nullptr;
  QTableWidget* games_ = nullptr;
  QLabel* checked_ = nullptr;
  QLabel* verdict_ = nullptr;
  QTableWidget* messages_ = nullptr;
  QPlainTextEdit* source_ = nullptr;
  QPushButton* check_button_ = nullptr;
  QPushButton* publish_ = nullptr;
  QPushButton* replace_ = nullptr;
  QPushButton* remove_ = nullptr;
};

}  // namespace zunta
