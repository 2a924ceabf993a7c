/*
 * Shows a class's games and brings new ones in: a file is checked, the verdict and messages are
 * shown, and the game is then published, put in place of an older one, or a listed game is
 * removed. The page redraws from three pieces of state: the folder, the last check and the last
 * library scan. CheckFile stores the check and ShowCheck displays it; Publish gets a game file
 * from GameFileOf, hands it to PublishGame and rescans with Refresh. Table row r stands for slot r
 * + 1 of library_, so the table and library_ must be filled together.
 */
#include "teacher/games_page.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QVBoxLayout>
#include <vector>

#include "core/files/whole_file.h"
#include "core/game/game_library.h"
#include "core/game/game_publishing.h"
#include "core/game/game_source.h"
#include "core/game/zunta_game.h"
#include "core/text/text_order.h"
#include "teacher/teacher_dialogs.h"
#include "teacher/teacher_look.h"

namespace zunta {

namespace {

const QString kTitle = QStringLiteral("Игры");
// The role under which a message row keeps its source line.
constexpr int kLineRole = Qt::UserRole + 1;

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// Two folder texts of the same game folder.
bool SameFolder(const std::string& a, const std::string& b) {
  // Canonical paths resolve links and dot segments, so two spellings of one folder match. Both
  // folders have to exist, because Qt gives an empty string for a missing one.
  return QFileInfo(FromUtf8(a)).canonicalFilePath() == QFileInfo(FromUtf8(b)).canonicalFilePath();
}

QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Setting just these two flags leaves out editing, while the row can still be selected.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

QTableWidget* NewTable(QWidget* parent, const QStringList& heads) {
  auto* table = new QTableWidget(0, static_cast<int>(heads.size()), parent);
  table->setHorizontalHeaderLabels(heads);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setAlternatingRowColors(true);
  // Wrapping lets a long message take several lines once ShowCheck fits the row heights.
  table->setWordWrap(true);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(24);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// "18 определений" with the ending Russian wants after the number.
QString Definitions(int32_t count) {
  // The last two digits decide first, then the last one: 21 gives "21 определение", 3 gives "3
  // определения", but 12 and 112 both have 12 as their last two digits and keep "определений".
  const int32_t tens = count % 100;
  const int32_t ones = count % 10;
  const char* word = "определений";
  if (tens < 11 || tens > 14) {
    if (ones == 1) word = "определение";
    if (ones >= 2 && ones <= 4) word = "определения";
  }
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

// The source with each line's number before it, as the messages name them.
QString NumberedText(const std::string& text) {
  // Each source line becomes one line of the view, in order and with none dropped in the middle.
  // ShowMessageLine relies on this to find a line by its position.
  const QStringList lines = FromUtf8(text).split(QLatin1Char('\n'));
  QString numbered;
  const int width = static_cast<int>(QString::number(lines.size()).size());
  for (qsizetype k = 0; k < lines.size(); ++k) {
    QString line = lines[k];
    // A source with CRLF line ends leaves a carriage return on each piece after the split at the
    // newline.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // A text that ends in a newline yields one empty last piece, which is not a line of its own.
    // An empty text therefore gives an empty view.
    if (k + 1 == lines.size() && line.isEmpty()) break;
    numbered += QStringLiteral("%1  %2\n").arg(k + 1, width).arg(line);
  }
  return numbered;
}

}  // namespace

// Builds the widgets, joins the signals and ends in the state with no check. The column order of
// games_ is fixed here and used by number in Refresh and Games.
GamesPage::GamesPage(TeacherDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
  note_ = new QLabel(this);
  // Plain text keeps Qt from reading a folder path as markup; the two labels of the check box,
  // which show paths and subtitles, are set the same way.
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  games_ = NewTable(this,
                    {QStringLiteral("№"), QStringLiteral("Игра"), QStringLiteral("Идентификатор")});
  games_->setAccessibleName(QStringLiteral("Игры класса"));

  check_button_ = new QPushButton(QStringLiteral("Проверить игру…"), this);
  check_button_->setToolTip(
      QStringLiteral("Проверить файл игры (.vlk) или текст игры рядом с играми класса"));
  publish_ = new QPushButton(QStringLiteral("Опубликовать"), this);
  replace_ = new QPushButton(QStringLiteral("Заменить…"), this);
  remove_ = new QPushButton(QStringLiteral("Удалить…"), this);
  publish_->setToolTip(
      QStringLiteral("Опубликовать проверенную игру в папке класса под следующим "
                     "свободным номером"));
  replace_->setToolTip(
      QStringLiteral("Заменить выбранную игру класса её новой версией; "
                     "результаты учеников сохраняются"));
  remove_->setToolTip(
      QStringLiteral("Удалить выбранную игру из папки класса; результаты "
                     "учеников по ней сохраняются"));
  // Qt ignores the shortcut of a disabled button, so ShowButtons governs these keys as well as the
  // clicks.
  check_button_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  publish_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  remove_->setShortcut(QKeySequence(Qt::Key_Delete));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(check_button_);
  buttons->addWidget(publish_);
  buttons->addSpacing(24);
  buttons->addWidget(replace_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(games_, 1);
  top->addLayout(buttons);

  auto* checkBox = new QGroupBox(QStringLiteral("Проверка игры"), this);
  checked_ = new QLabel(checkBox);
  checked_->setTextFormat(Qt::PlainText);
  checked_->setWordWrap(true);
  verdict_ = new QLabel(checkBox);
  verdict_->setObjectName(QStringLiteral("Verdict"));
  verdict_->setTextFormat(Qt::PlainText);
  verdict_->setWordWrap(true);
  messages_ = NewTable(checkBox, {QStringLiteral("Строка"), QStringLiteral("Замечание")});
  messages_->setAccessibleName(QStringLiteral("Замечания проверки"));
  source_ = new QPlainTextEdit(checkBox);
  source_->setReadOnly(true);
  source_->setLineWrapMode(QPlainTextEdit::NoWrap);
  source_->setAccessibleName(QStringLiteral("Текст игры"));
  // A fixed-width font keeps the padded line numbers of NumberedText in a straight column.
  QFont fixed(QStringLiteral("DejaVu Sans Mono"));
  fixed.setPointSizeF(9);
  source_->setFont(fixed);
  auto* split = new QSplitter(Qt::Horizontal, checkBox);
  split->addWidget(messages_);
  split->addWidget(source_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* checkLayout = new QVBoxLayout(checkBox);
  checkLayout->addWidget(checked_);
  checkLayout->addWidget(verdict_);
  checkLayout->addWidget(split, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note_);
  layout->addLayout(top, 2);
  layout->addWidget(checkBox, 3);

  connect(check_button_, &QPushButton::clicked, this, &GamesPage::CheckClick);
  connect(publish_, &QPushButton::clicked, this, &GamesPage::PublishClick);
  connect(replace_, &QPushButton::clicked, this, &GamesPage::ReplaceClick);
  connect(remove_, &QPushButton::clicked, this, &GamesPage::RemoveClick);
  connect(games_, &QTableWidget::itemSelectionChanged, this, &GamesPage::ShowButtons);
  // The signal also carries the column and the previous cell; the lambda takes just the new row,
  // which is -1 when no cell is current.
  connect(messages_, &QTableWidget::currentCellChanged, this,
          [this](int row) { ShowMessageLine(row); });
  // Comes last because it writes to the labels, both check views and the buttons, which must all
  // exist by now.
  ShowCheck();
}

// A check compares a file with one class's library, so its result says nothing about another
// folder and is dropped. Otherwise the publish button could stay enabled on a verdict reached for
// the previous class.
void GamesPage::SetClassFolder(const ClassFolder& folder) {
  folder_ = folder;
  check_.reset();
  ShowCheck();
  Refresh();
}

// Rebuilds the table and library_ from the folder. Removing the rows also removes the selection,
// so both ways out end in ShowButtons. The last check is left as it is.
void GamesPage::Refresh() {
  games_->setRowCount(0);
  library_.clear();
  if (folder_.Empty()) {
    note_->setText(QStringLiteral("Выберите папку класса."));
    ShowButtons();
    return;
  }
  ZUNTAGame scratch;
  std::vector<GameEntry> list;
  std::vector<LibraryNote> skipped;
  const int count = ScanGameLibrary(folder_.DataFolder(), scratch, list, {}, skipped);
  library_ = list;
  // Slot 0 of the scan is empty, so games start at slot 1: the game in list[1] lands in row 0.
  // ReplaceClick and RemoveClick add the 1 back.
  for (size_t k = 1; k < list.size(); ++k) {
    const QString folderName = QFileInfo(FromUtf8(list[k].Folder)).fileName();
    const int row = games_->rowCount();
    games_->insertRow(row);
    // The number is taken from the folder's name: "012-maze" shows as "012".
    games_->setItem(row, 0, Cell(folderName.left(3)));
    auto* name = Cell(FromUtf8(list[k].Subtitle));
    name->setToolTip(FromUtf8(list[k].Folder));
    games_->setItem(row, 1, name);
    games_->setItem(row, 2, Cell(FromUtf8(list[k].ID)));
  }
  games_->resizeColumnsToContents();
  games_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  QString note = count == 0 ? QStringLiteral("В папке класса ещё нет игр (") +
                                  FromUtf8(folder_.DataFolder()) + QStringLiteral(").")
                            : QStringLiteral("Игр в папке класса: %1.").arg(count);
  // Games that the scan passed over have no row, so the note is where the teacher learns of them.
  if (!skipped.empty()) {
    note += QStringLiteral(" Не показаны из-за ошибок: %1 (проверьте их кнопкой «Проверить игру»).")
                .arg(skipped.size());
  }
  note_->setText(note);
  ShowButtons();
}

QStringList GamesPage::Games() const {
  QStringList names;
  for (int row = 0; row < games_->rowCount(); ++row) names << games_->item(row, 1)->text();
  return names;
}

// Without a class folder there is no library to compare with. A cancelled file dialog gives an
// empty path and leaves the earlier check on show.
void GamesPage::CheckClick() {
  if (folder_.Empty()) return;
  const QString path = dialogs_.ChooseOpenFile(
      this, QStringLiteral("Проверить игру"),
      QStringLiteral("Игры и тексты игр (*.vlk *.txt);;Файлы игр (*.vlk);;Тексты игр (*.txt);;"
                     "Все файлы (*)"));
  if (path.isEmpty()) return;
  CheckFile(path);
}

// Replaces the last check, whatever its outcome, so check_ has a value when this returns;
// ReplaceClick depends on that. An unusable file is announced as a failure through Said and shown
// in the verdict, without an error dialog.
void GamesPage::CheckFile(const QString& path) {
  check_ = CheckGameForClass(path.toStdString(), folder_.DataFolder());
  ShowCheck();
  if (check_->Usable) {
    emit Said(QStringLiteral("Проверена игра «") + FromUtf8(check_->Subtitle) +
                  QStringLiteral("»: её можно опубликовать."),
              false);
  } else {
    emit Said(
        QStringLiteral("Проверен файл ") + path + QStringLiteral(": игру нельзя опубликовать."),
        true);
  }
}

// Redraws the lower half of the page from check_ alone. Old messages and source text go first, so
// nothing of an earlier check remains beside a new verdict.
void GamesPage::ShowCheck() {
  messages_->setRowCount(0);
  source_->clear();
  if (!check_) {
    checked_->setText(
        QStringLiteral("Выберите файл игры (.vlk) или текст игры (.txt) кнопкой «Проверить игру»: "
                       "каждое замечание проверки будет показано рядом с его строкой."));
    verdict_->clear();
    ShowButtons();
    return;
  }
  checked_->setText(
      (check_->IsSource ? QStringLiteral("Текст игры: ") : QStringLiteral("Файл игры: ")) +
      FromUtf8(check_->Path));
  // Starting from the label's own palette changes the text colour and keeps its other colours.
  QPalette palette = verdict_->palette();
  if (check_->Usable) {
    QString verdict = QStringLiteral("Игру «") + FromUtf8(check_->Subtitle) +
                      QStringLiteral("» можно опубликовать: ") + Definitions(check_->Definitions);
    // Warnings do not block publishing; they change the wording and the colour. With 18
    // definitions and 2 warnings the verdict names both numbers and asks for corrections before
    // pupils play.
    verdict += check_->Warnings > 0 ? QStringLiteral(
                                          ". Замечаний: %1; исправьте их, прежде чем ученики будут "
                                          "играть.")
                                          .arg(check_->Warnings)
                                    : QStringLiteral(", замечаний нет.");
    verdict_->setText(verdict);
    palette.setColor(QPalette::WindowText,
                     check_->Warnings > 0 ? QColor(150, 90, 0) : kTeacherDoneColour);
  } else {
    verdict_->setText(QStringLiteral("Игру нельзя опубликовать: исправьте ошибки ниже."));
    palette.setColor(QPalette::WindowText, kTeacherErrorColour);
  }
  verdict_->setPalette(palette);
  for (const CheckMessage& message : check_->Messages) {
    const int row = messages_->rowCount();
    messages_->insertRow(row);
    QString where;
    if (message.Line > 0) {
      where = QString::number(message.Line);
    } else if (message.Definition > 0) {
      where = QStringLiteral("опр. %1").arg(message.Definition);
    }
    auto* line = Cell(where);
    // The line is stored as a number because the cell's text may name a definition or be empty; a
    // stored 0 means there is no line to jump to.
    line->setData(kLineRole, message.Line);
    line->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
    messages_->setItem(row, 0, line);
    messages_->setItem(row, 1, Cell(FromUtf8(message.Text)));
  }
  messages_->resizeColumnToContents(0);
  // Row heights depend on how the messages wrap, so this follows the fitting of the first column,
  // which settles the width left for the second.
  messages_->resizeRowsToContents();
  source_->setPlainText(NumberedText(check_->Text));
  ShowButtons();
}

// Reports a failure twice: as a Said signal and as an error dialog.
void GamesPage::Fail(const QString& text) {
  emit Said(text, true);
  dialogs_.ShowError(this, kTitle, text);
}

// Selects the source line that a message concerns. A game file is excluded, since its messages
// refer to definitions and not to lines of the text shown.
void GamesPage::ShowMessageLine(int row) {
  if (!check_ || !check_->IsSource || row < 0) return;
  const QTableWidgetItem* item = messages_->item(row, 0);
  const int line = item ? item->data(kLineRole).toInt() : 0;
  if (line <= 0) return;
  const QTextBlock block = source_->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  source_->setTextCursor(cursor);
  source_->centerCursor();
}

// Derives each button's state from the folder, the check and the selection, so it has to run after
// a change to any of them. Replacing needs a selected game but no earlier check, because
// ReplaceClick has its own file chosen and checked.
void GamesPage::ShowButtons() {
  const bool open = !folder_.Empty();
  check_button_->setEnabled(open);
  publish_->setEnabled(open && check_.has_value() && check_->Usable);
  replace_->setEnabled(open && !games_->selectedItems().isEmpty());
  remove_->setEnabled(open && !games_->selectedItems().isEmpty());
}

// Gives the path of the file to publish, or nothing once Fail has told the teacher why. A packed
// source lies inside `scratch`, so the caller must keep that directory alive while it uses the
// path.
std::optional<std::string> GamesPage::GameFileOf(const GameCheck& check, QTemporaryDir& scratch) {
  if (!check.IsSource) return check.Path;
  // A source is packed first, as `zunta-tool game pack` packs it, into a file named after it
  // (without a number in front: the class gives the game its own).
  const WholeFile text = ReadWholeFile(check.Path, size_t{128} << 20);
  GameSource source;
  ZUNTAGame game;
  // The order matters: parsing needs the bytes that were read, and PackProblems needs the game
  // that parsing filled. The source is read from disk again, so an edit made since the check can
  // fail here although the check passed.
  if (text.Status != WholeFileStatus::Ok || !source.ParseSource(text.Bytes, game) ||
      !source.PackProblems(game, PackRules::Usable).empty()) {
    Fail(QStringLiteral("Текст игры ") + FromUtf8(check.Path) +
         QStringLiteral(" изменился после проверки: проверьте его ещё раз."));
    return std::nullopt;
  }
  QString name = QFileInfo(FromUtf8(check.Path)).completeBaseName();
  // Removes a number such as the one in "012-maze", leaving "maze". The size test makes sure
  // something remains after the dash: "012-" is kept whole, and so is "abc-maze", whose first
  // three characters give 0.
  if (name.size() > 4 && name.at(3) == QLatin1Char('-') && name.left(3).toInt() > 0) {
    name = name.mid(4);
  }
  if (!scratch.isValid()) {
    Fail(QStringLiteral("Не удалось создать временную папку для упаковки игры."));
    return std::nullopt;
  }
  const std::string packed = scratch.filePath(name + QStringLiteral(".vlk")).toStdString();
  if (!game.Store(packed)) {
    Fail(QStringLiteral("Игру не удалось упаковать во временную папку ") + scratch.path() +
         QStringLiteral("."));
    return std::nullopt;
  }
  return packed;
}

void GamesPage::Publish(const GameCheck& check, const std::optional<GameEntry>& replacing) {
  // Lives until the end of this method, so a packed source still exists while PublishGame works
  // and is deleted afterwards.
  QTemporaryDir scratch;
  const std::optional<std::string> file = GameFileOf(check, scratch);
  if (!file) return;
  // Called back with the listed game that would be replaced. A game other than the one the teacher
  // picked still gets a question, and a plain publication, which has no picked game, is asked
  // about in each case.
  const ReplaceQuestion ask = [this, &replacing](const GameEntry& listed, const GameEntry&) {
    // The replace button has asked already, for the game the teacher chose.
    if (replacing && SameFolder(listed.Folder, replacing->Folder)) return true;
    return dialogs_.Confirm(this, QStringLiteral("Заменить игру"),
                            FromUtf8(ReplaceQuestionText(listed)));
  };
  ZUNTAGame scratchGame;
  const GamePublication publication = PublishGame(*file, folder_.DataFolder(), ask, scratchGame);
  // Rescans before looking at the outcome, so the table shows the folder as it now is even when
  // publishing failed.
  Refresh();
  if (!publication.Ok()) {
    // A refused replacement ends quietly, since it is the teacher's own answer.
    if (publication.Problem != PublishProblem::Declined) Fail(FromUtf8(publication.Text));
    return;
  }
  emit Said(FromUtf8(publication.Text), false);
  emit LibraryChanged();
}

void GamesPage::PublishClick() {
  if (folder_.Empty() || !check_ || !check_->Usable) return;
  Publish(*check_, std::nullopt);
}

// Chooses a new version for the selected game, checks it, compares identifiers and asks before
// publishing. Each step can end the action, but the new check stays on show from then on.
void GamesPage::ReplaceClick() {
  if (folder_.Empty()) return;
  const int row = games_->currentRow();
  // Keeps the shifted index inside library_: with three games it has four slots, so rows 0 to 2
  // pass, and row -1, for no current row, is turned away first.
  if (row < 0 || static_cast<size_t>(row) + 1 >= library_.size()) return;
  // A copy, so it does not depend on library_, which Refresh clears and refills.
  const GameEntry listed = library_[static_cast<size_t>(row) + 1];
  const QString path = dialogs_.ChooseOpenFile(
      this, QStringLiteral("Новая версия игры «") + FromUtf8(listed.Subtitle) + QStringLiteral("»"),
      QStringLiteral("Игры и тексты игр (*.vlk *.txt);;Все файлы (*)"));
  if (path.isEmpty()) return;
  CheckFile(path);
  if (!check_->Usable) {
    Fail(QStringLiteral("Игру нельзя опубликовать: исправьте ошибки проверки."));
    return;
  }
  // A new version has to carry the identifier of the game it replaces; a different one is refused
  // here and can go through the publish button.
  if (!SameText(check_->Id, listed.ID)) {
    Fail(QStringLiteral("Файл ") + path + QStringLiteral(" — другая игра, не новая версия игры «") +
         FromUtf8(listed.Subtitle) +
         QStringLiteral("»: у неё другой идентификатор. Её можно опубликовать как новую игру."));
    return;
  }
  if (!dialogs_.Confirm(this, QStringLiteral("Заменить игру"),
                        FromUtf8(ReplaceQuestionText(listed)))) {
    return;
  }
  // Passing the listed game lets the question in Publish count as answered for its folder.
  Publish(*check_, listed);
}

// Uses the same shift from row to slot as ReplaceClick, and asks before anything is deleted.
void GamesPage::RemoveClick() {
  if (folder_.Empty()) return;
  const int row = games_->currentRow();
  if (row < 0 || static_cast<size_t>(row) + 1 >= library_.size()) return;
  const GameEntry listed = library_[static_cast<size_t>(row) + 1];
  if (!dialogs_.Confirm(this, QStringLiteral("Удалить игру"),
                        QStringLiteral("Удалить игру «") + FromUtf8(listed.Subtitle) +
                            QStringLiteral("» из папки класса? Результаты учеников по ней "
                                           "останутся в файле результатов."))) {
    return;
  }
  const GameRemoval removal = RemoveGame(folder_.DataFolder(), listed);
  // The rescan comes before the report, so a failed removal also leaves the table matching the
  // folder.
  Refresh();
  if (!removal.Ok()) {
    Fail(FromUtf8(removal.Text));
    return;
  }
  emit Said(FromUtf8(removal.Text), false);
  emit LibraryChanged();
}

}  // namespace zunta
