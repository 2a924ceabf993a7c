#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/players/player_list.h"
#include "gui/ui/framed_dialog.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace zunta {

struct ApplicationState;
class LButton;

// The players dialog: picks the current pseudonym from the players file, adds one and removes
// one with all its results. OK (also Enter, whatever has the focus, and a double click on an
// item) makes the chosen pseudonym current; Cancel (also Escape) puts back the one current when
// the dialog was made. Its list rules live in PlayerList; this window shows them. While a store
// call runs, every button, the list and the text box are out of reach, and so are the keys.
class UsersDialog : public FramedDialog {
  Q_OBJECT

 public:
  // Made for each use: it fetches the list and selects the current pseudonym (or the built-in one)
  // at once, so that exec() is all that is left to do. CurrentUser changes on OK and Cancel only.
  UsersDialog(ApplicationState& state, QWidget* parent = nullptr);
  ~UsersDialog() override;

  // Refills the list from the players file, keeping everything else out of reach meanwhile.
  void GetUsers();
  // Selects the pseudonym (any letter case) or else the built-in one; the selection becomes the
  // text box's text and NewUser.
  void FindUser(const std::string& name);
  void FindDefaultUser();
  // The pseudonym that OK makes current; empty until something was selected or added.
  const std::string& NewUser() const { return list_.NewUser(); }

  // Where the reason for refusing a typed pseudonym is shown: a warning box unless set.
  void SetMessageShower(std::function<void(const QString&)> show);

  // The controls, for tests and the gallery.
  QLineEdit* UserText() const { return tUser_; }
  QListWidget* UserList() const { return lstUser_; }
  LButton* AddButton() const { return btnUserAdd_; }
  LButton* RemoveButton() const { return btnUserRemove_; }
  LButton* CancelButton() const { return btnCancel_; }
  LButton* OkButton() const { return btnOK_; }

 public slots:
  // Cancel: the pseudonym current at the start is current again, and the dialog closes.
  void reject() override;

 protected:
  void EnterKey() override;

 private:
  void BuildControls();
  LButton* NewButton(int leftTwips, int topTwips, const char* caption, const char* tip);

  void AddClick();
  void RemoveClick();
  void OkClick();
  void ListClick(int row);
  // Shows what an add or a remove did: the new list, or why the typed name was refused.
  void ShowChange(const ListChange& change);

  // Runs a store call with the controls out of reach; calls may nest.
  void WhileBusy(const std::function<void()>& call);
  void ShowBusy();
  // The list box and the text box from list_.
  void ShowList();
  void ShowSelection();

  ApplicationState& state_;
  PlayerList list_;
  std::string openingUser_;
  std::function<void(const QString&)> showMessage_;
  int busy_ = 0;
  QMetaObject::Connection focusWatch_;

  QLabel* label1_ = nullptr;
  QLineEdit* tUser_ = nullptr;
  QListWidget* lstUser_ = nullptr;
  LButton* btnUserAdd_ = nullptr;
  LButton* btnUserRemove_ = nullptr;
  LButton* btnCancel_ = nullptr;
  LButton* btnOK_ = nullptr;
};

}  // namespace zunta
