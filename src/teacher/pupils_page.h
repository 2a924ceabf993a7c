#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "teacher/class_folder.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zunta {

class TeacherDialogs;

// The pupils of a class folder: each pseudonym with the games won, the wins and the average grade,
// and the buttons that add a pupil, rename one, remove one with every result, and archive the
// term. The stores are read again for every change, as other machines may write meanwhile.
class PupilsPage : public QWidget {
  Q_OBJECT

 public:
  PupilsPage(TeacherDialogs& dialogs, QWidget* parent = nullptr);

  void SetClassFolder(const ClassFolder& folder);
  // Reads the class files again and shows them.
  void Refresh();

  // The pseudonyms shown, in the table's order; for tests.
  QStringList Pupils() const;
  // Selects the row of `nick`; false when it is not shown.
  bool SelectPupil(const QString& nick);

  QTableWidget* Table() const { return table_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RenameButton() const { return rename_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* ArchiveButton() const { return archive_; }

 signals:
  // A line for the window's status: what was done, or what went wrong.
  void Said(const QString& text, bool failure);
  // The pupils or the results changed.
  void ClassChanged();

 private:
  void AddClick();
  void RenameClick();
  void RemoveClick();
  void ArchiveClick();
  void ShowSelection();
  std::optional<std::string> SelectedPupil() const;
  void Fail(const QString& text);
  void Done(const QString& text);

  TeacherDialogs& dialogs_;
  ClassFolder folder_;
  QLabel* note_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* archive_ = nullptr;
};

}  // namespace zunta
