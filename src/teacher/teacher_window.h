#pragma once

#include <QMainWindow>
#include <QString>

#include "teacher/class_folder.h"

class QLabel;
class QPushButton;
class QSettings;
class QTabWidget;

namespace zunta {

class GamesPage;
class PupilsPage;
class ReportPage;
class TeacherDialogs;

// The teacher's window: the class folder at the top, chosen with the desktop's folder dialog and
// remembered in the user's settings, and three pages below it, the pupils, the games and the
// report; a status line under them says what the last action did.
class TeacherWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The settings key of the class folder chosen last.
  static constexpr const char* kFolderKey = "ClassFolder";

  TeacherWindow(TeacherDialogs& dialogs, QSettings& settings, QWidget* parent = nullptr);

  // Opens `folder` as the class folder and remembers it. A path that is no folder is refused
  // with a message, and the folder open before stays open.
  bool OpenClassFolder(const QString& folder);
  // Opens the folder remembered from the last time when it is still there; nothing otherwise.
  void OpenRememberedFolder();

  const ClassFolder& Folder() const { return folder_; }
  PupilsPage* Pupils() const { return pupils_; }
  GamesPage* Games() const { return games_; }
  ReportPage* Report() const { return report_; }
  QTabWidget* Pages() const { return pages_; }
  QLabel* Status() const { return status_; }
  QLabel* FolderLabel() const { return folderLabel_; }
  QPushButton* ChooseButton() const { return choose_; }

 private:
  void ChooseClick();
  void Say(const QString& text, bool failure);

  TeacherDialogs& dialogs_;
  QSettings& settings_;
  ClassFolder folder_;
  QLabel* folderLabel_ = nullptr;
  QPushButton* choose_ = nullptr;
  QTabWidget* pages_ = nullptr;
  PupilsPage* pupils_ = nullptr;
  GamesPage* games_ = nullptr;
  ReportPage* report_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace zunta
