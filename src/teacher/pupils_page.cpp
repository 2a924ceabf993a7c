/*
 * Lists a class's pupils with their results and lets the teacher add, rename or remove one, or
 * archive the class. The page keeps no pupil list of its own: Refresh reads the class files and
 * fills the table, and the selected row's nick cell tells the actions whom they concern. Adding
 * goes through LRNUsers, the other changes through ClassFiles; after an attempted change the table
 * is read again, the outcome goes out through Done or Fail, and ClassChanged tells listeners about
 * the new state.
 */
#include "teacher/pupils_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <ctime>

#include "core/players/class_files.h"
#include "core/players/player_registry.h"
#include "core/players/pseudonym_check.h"
#include "core/report/class_report.h"
#include "core/text/text_order.h"
#include "teacher/class_lists.h"
#include "teacher/teacher_dialogs.h"

namespace zunta {

namespace {

// The text in this column identifies the pupil for SelectedPupil and SelectPupil, so it must hold
// the nick exactly, without decoration.
constexpr int kNickColumn = 0;
const QString kTitle = QStringLiteral("Ученики");

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

QString Quoted(const std::string& text) {
  return QStringLiteral("«") + FromUtf8(text) + QStringLiteral("»");
}

// Description and source go into one arg call, so a percent sign followed by a digit in the
// description is not taken for a placeholder.
QString StoreProblem(const StoreError& error) {
  return QStringLiteral("ошибка %1, %2 (%3)")
      .arg(error.number)
      .arg(FromUtf8(error.description), FromUtf8(error.source));
}

QTableWidgetItem* Cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// Formats a grade held in tenths with a decimal comma: 47 becomes "4,7". Zero or less means there
// is no grade to show and gives a dash.
QString Tenths(int64_t tenths) {
  if (tenths <= 0) return QStringLiteral("—");
  return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

// The text with the spaces at its ends taken off; a name is stored as the teacher means it.
std::string Trimmed(const QString& text) {
  return text.trimmed().toStdString();
}

}  // namespace

// Builds the table and the buttons and joins their signals. The column order set here is the one
// Refresh fills.
PupilsPage::PupilsPage(TeacherDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
  note_ = new QLabel(this);
  // The note can show a path or the text of a reading problem, which must not be read as markup.
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);

  table_ = new QTableWidget(0, 4, this);
  table_->setHorizontalHeaderLabels({QStringLiteral("Ученик"), QStringLiteral("Выиграно игр"),
                                     QStringLiteral("Побед"), QStringLiteral("Средняя оценка")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(24);
  table_->horizontalHeader()->setSectionResizeMode(kNickColumn, QHeaderView::Stretch);
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table_->setAccessibleName(kTitle);

  add_ = new QPushButton(QStringLiteral("Добавить…"), this);
  add_->setToolTip(QStringLiteral("Добавить ученика в список псевдонимов класса"));
  rename_ = new QPushButton(QStringLiteral("Переименовать…"), this);
  rename_->setToolTip(
      QStringLiteral("Дать ученику другой псевдоним; его результаты переходят к нему"));
  remove_ = new QPushButton(QStringLiteral("Удалить…"), this);
  remove_->setToolTip(QStringLiteral("Удалить ученика и все его результаты"));
  archive_ = new QPushButton(QStringLiteral("Закрыть четверть…"), this);
  archive_->setToolTip(
      QStringLiteral("Убрать файлы класса в архив с сегодняшней датой и начать с пустым классом"));

  // Keys for the buttons, as a file manager has them for its files.
  add_->setShortcut(QKeySequence(Qt::Key_Insert));
  // A disabled button does not answer its key, so these keys follow the button states set in
  // ShowSelection.
  rename_->setShortcut(QKeySequence(Qt::Key_F2));
  remove_->setShortcut(QKeySequence(Qt::Key_Delete));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(rename_);
  buttons->addWidget(remove_);
  buttons->addSpacing(24);
  buttons->addWidget(archive_);
  buttons->addStretch(1);

  auto* row = new QHBoxLayout;
  row->addWidget(table_, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note_);
  layout->addLayout(row, 1);

  connect(add_, &QPushButton::clicked, this, &PupilsPage::AddClick);
  connect(rename_, &QPushButton::clicked, this, &PupilsPage::RenameClick);
  connect(remove_, &QPushButton::clicked, this, &PupilsPage::RemoveClick);
  connect(archive_, &QPushButton::clicked, this, &PupilsPage::ArchiveClick);
  connect(table_, &QTableWidget::itemSelectionChanged, this, &PupilsPage::ShowSelection);
  // A double click acts like the rename button: the clicked item is ignored and RenameClick reads
  // the selection.
  connect(table_, &QTableWidget::itemDoubleClicked, this, &PupilsPage::RenameClick);
  // Sets the first button states, before a folder or a pupil has been chosen.
  ShowSelection();
}

void PupilsPage::SetClassFolder(const ClassFolder& folder) {
  folder_ = folder;
  Refresh();
}

// Reads the class files anew and rebuilds the table, keeping the selected pupil if the nick is
// still there. Each way out calls ShowSelection, because the rows, and the selection with them,
// were cleared.
void PupilsPage::Refresh() {
  // Must be read before the rows go, since the table is the one place that holds the selection.
  const std::optional<std::string> keep = SelectedPupil();
  table_->setRowCount(0);
  if (folder_.Empty()) {
    note_->setText(QStringLiteral("Выберите папку класса."));
    ShowSelection();
    return;
  }
  const ClassLists files = ReadClassLists(folder_);
  // With unreadable lists the table stays empty and the note carries the reason, so no half-read
  // class is shown.
  if (files.Problem) {
    note_->setText(FromUtf8(*files.Problem));
    ShowSelection();
    return;
  }
  const ClassReport report(files.Players, files.Records, {});
  int shown = 0;
  for (const ReportPupil& pupil : report.Pupils()) {
    // The built-in user is not a pupil; skipping it before the count also keeps it out of the
    // number in the note.
    if (SameText(pupil.Nick, LRNUsers::kBuiltIn)) continue;
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* nick = Cell(FromUtf8(pupil.Nick), false);
    // The report also holds pupils known just from the results. They are listed in grey with a
    // tooltip, so results without an entry in the list of nicks remain visible.
    if (!pupil.InPlayersFile) {
      nick->setToolTip(QStringLiteral("Есть в файле результатов, но не в списке псевдонимов"));
      nick->setForeground(QColor(110, 110, 110));
    }
    table_->setItem(row, 0, nick);
    table_->setItem(row, 1, Cell(QString::number(pupil.GamesWon()), true));
    table_->setItem(row, 2, Cell(QString::number(pupil.Wins), true));
    table_->setItem(row, 3, Cell(Tenths(pupil.AverageGradeTenths()), true));
    ++shown;
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(kNickColumn, QHeaderView::Stretch);
  // The class may have results without a list of nicks, so this note can stand above a table that
  // has rows.
  if (!files.HasPlayersFile) {
    note_->setText(QStringLiteral("В папке ещё нет списка псевдонимов (") +
                   FromUtf8(folder_.PlayersFile()) +
                   QStringLiteral("): он появится, когда будет добавлен первый ученик."));
  } else {
    note_->setText(QStringLiteral("Учеников в классе: %1.").arg(shown));
  }
  // If the nick is gone, after a removal for example, nothing is selected and the pupil buttons
  // are disabled.
  if (keep) SelectPupil(FromUtf8(*keep));
  ShowSelection();
}

QStringList PupilsPage::Pupils() const {
  QStringList nicks;
  for (int row = 0; row < table_->rowCount(); ++row) nicks << table_->item(row, 0)->text();
  return nicks;
}

// Compares the nick exactly, letter case included, and returns false without touching the
// selection when no row matches.
bool PupilsPage::SelectPupil(const QString& nick) {
  for (int row = 0; row < table_->rowCount(); ++row) {
    if (table_->item(row, kNickColumn)->text() == nick) {
      table_->selectRow(row);
      return true;
    }
  }
  return false;
}

// A selected row yields one item for each of its cells, in an order not relied on here, so the
// nick is found by its column.
std::optional<std::string> PupilsPage::SelectedPupil() const {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  for (const QTableWidgetItem* item : selected) {
    if (item->column() == kNickColumn) return item->text().toStdString();
  }
  return std::nullopt;
}

// Adding and archiving need just an open class; renaming and removing need a selected pupil too.
void PupilsPage::ShowSelection() {
  const bool open = !folder_.Empty();
  const bool chosen = SelectedPupil().has_value();
  add_->setEnabled(open);
  remove_->setEnabled(open && chosen);
  rename_->setEnabled(open && chosen);
  archive_->setEnabled(open);
}

// Failures go out as a Said signal and open a dialog, while Done sends the signal alone.
void PupilsPage::Fail(const QString& text) {
  emit Said(text, true);
  dialogs_.ShowError(this, kTitle, text);
}

void PupilsPage::Done(const QString& text) {
  emit Said(text, false);
}

// Checks the typed nick before it touches the players file. A cancelled dialog, or a text of
// nothing but spaces, ends without a message.
void PupilsPage::AddClick() {
  if (folder_.Empty()) return;
  const std::optional<QString> typed =
      dialogs_.AskText(this, QStringLiteral("Новый ученик"), QStringLiteral("Псевдоним ученика:"),
                       QString(), static_cast<int>(LRNUsers::kCurrentLength));
  if (!typed) return;
  const std::string nick = Trimmed(*typed);
  if (nick.empty()) return;
  // The length is counted in QString characters and not in UTF-8 bytes: ten Cyrillic letters count
  // as 10, although they take 20 bytes.
  if (QString::fromStdString(nick).size() > static_cast<qsizetype>(LRNUsers::kCurrentLength)) {
    Fail(QStringLiteral("Псевдоним длиннее %1 символов.").arg(LRNUsers::kCurrentLength));
    return;
  }
  if (const std::optional<std::string> problem = PseudonymProblem(nick)) {
    Fail(FromUtf8(*problem));
    return;
  }
  LRNUsers users;
  users.SetPath(folder_.PlayersFile());
  // The first pupil of a new class makes the players file; a file that is no players file is
  // refused here, before anything is written.
  const auto ready = users.Init();
  // UserAdd runs only after Init has succeeded. Otherwise Init's error is wrapped as the result of
  // adding, so the branch below reports either failure.
  const auto added = ready.Ok() ? users.UserAdd(nick) : StoreResult<bool>(ready.Error());
  if (!added.Ok()) {
    Fail(QStringLiteral("Ученика ") + Quoted(nick) + QStringLiteral(" не удалось добавить: ") +
         StoreProblem(added.Error()) + QStringLiteral("."));
    return;
  }
  // Here the store worked but added nothing, because the nick is already listed; that is a
  // different case from the error above.
  if (!added.Value()) {
    Fail(QStringLiteral("Псевдоним ") + Quoted(nick) + QStringLiteral(" уже есть в списке."));
    return;
  }
  Refresh();
  // Refresh brings back the earlier selection, so the new pupil is selected after it.
  SelectPupil(FromUtf8(nick));
  Done(QStringLiteral("Добавлен ученик ") + Quoted(nick) + QStringLiteral("."));
  emit ClassChanged();
}

// Renames the selected pupil, offering the present nick as the text to edit.
void PupilsPage::RenameClick() {
  const std::optional<std::string> nick = SelectedPupil();
  if (folder_.Empty() || !nick) return;
  const std::optional<QString> typed = dialogs_.AskText(
      this, QStringLiteral("Переименовать ученика"),
      QStringLiteral("Новый псевдоним ученика ") + Quoted(*nick) + QStringLiteral(":"),
      FromUtf8(*nick), static_cast<int>(LRNUsers::kCurrentLength));
  if (!typed) return;
  const std::string newNick = Trimmed(*typed);
  // An unchanged nick needs no work. The comparison is exact, so a change of letter case alone
  // still goes to RenamePupil.
  if (newNick.empty() || newNick == *nick) return;
  ClassFiles files(folder_.Folder());
  const PupilChange change = files.RenamePupil(*nick, newNick);
  // Comes before the outcome is examined, so the table matches the files after a failure too.
  Refresh();
  if (!change.Ok()) {
    Fail(FromUtf8(change.Text));
    // After a store failure the files may no longer be as they were, so listeners are told to read
    // them again; other refusals send no such signal.
    if (change.Problem == PupilProblem::StoreFailed) emit ClassChanged();
    return;
  }
  // Refresh looked for the old nick, which a successful rename has taken away, so the new one is
  // selected here.
  SelectPupil(FromUtf8(newNick));
  Done(FromUtf8(change.Text));
  emit ClassChanged();
}

// Asks first, because the pupil's results are deleted along with the nick. Reporting follows the
// same pattern as in RenameClick, without selecting another pupil.
void PupilsPage::RemoveClick() {
  const std::optional<std::string> nick = SelectedPupil();
  if (folder_.Empty() || !nick) return;
  if (!dialogs_.Confirm(this, QStringLiteral("Удалить ученика"),
                        QStringLiteral("Удалить ученика ") + Quoted(*nick) +
                            QStringLiteral(" и все его результаты?"))) {
    return;
  }
  ClassFiles files(folder_.Folder());
  const PupilChange change = files.RemovePupil(*nick);
  Refresh();
  if (!change.Ok()) {
    Fail(FromUtf8(change.Text));
    if (change.Problem == PupilProblem::StoreFailed) emit ClassChanged();
    return;
  }
  Done(FromUtf8(change.Text));
  emit ClassChanged();
}

// Moves the class's files into the archive after a question that names the archive folder. It
// concerns the whole class, so no selection is needed.
void PupilsPage::ArchiveClick() {
  if (folder_.Empty()) return;
  if (!dialogs_.Confirm(
          this, QStringLiteral("Закрыть четверть"),
          QStringLiteral("Убрать псевдонимы, результаты и журнал игр класса в архив (папка ") +
              FromUtf8(folder_.Folder()) + FromUtf8(std::string(ClassFiles::kArchiveFolderName)) +
              QStringLiteral(") и начать с пустым классом?"))) {
    return;
  }
  ClassFiles files(folder_.Folder());
  // The current time supplies the date for the archive.
  const ClassArchive archive = files.Archive(std::time(nullptr));
  Refresh();
  // Sent whether or not archiving succeeded, and before Fail opens its dialog, so listeners do not
  // keep showing files that may already have been moved.
  emit ClassChanged();
  if (!archive.Ok()) {
    Fail(FromUtf8(archive.Text));
    return;
  }
  Done(FromUtf8(archive.Text));
}

}  // namespace zunta
