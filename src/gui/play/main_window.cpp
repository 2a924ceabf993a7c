/*
 * Builds the fixed-size play window and routes what the player does in it to the game. TablePlay
 * (play_) holds the play and its state, WindowFace (face_) shows and sounds the results, and both
 * work on controls created here. Button clicks, mouse presses on the table and time-bar events
 * arrive by signals; keys arrive through a filter on the whole application, which offers them to
 * the table's keyboard first. Sizes are written for zoom 1 and recomputed from those figures at
 * each zoom. Closing takes two steps: a request that play_ may refuse, then a timer that really
 * closes the window.
 */
#include "gui/play/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/app/application_state.h"
#include "core/app/program_title.h"
#include "core/app/saved_settings.h"
#include "core/app/sound_cues.h"
#include "core/app/window_zoom.h"
#include "core/play/play_cue.h"
#include "core/play/play_outcome.h"
#include "core/play/spoken_texts.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/ct_lamp.h"
#include "gui/controls/cue_player.h"
#include "gui/controls/l_button.h"
#include "gui/controls/mola.h"
#include "gui/play/game_table.h"
#include "gui/play/help_window.h"
#include "gui/play/live_status.h"
#include "gui/play/message_strip.h"
#include "gui/play/play_accessibility.h"
#include "gui/play/table_keyboard.h"
#include "gui/play/task_box.h"
#include "gui/ui/announcer.h"
#include "gui/ui/dialog_frame.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/program_fonts.h"
#include "gui/ui/window_dragger.h"

namespace zunta {

namespace {

// The red is the lowest byte: 236 + 232 * 256 + 224 * 65536 = 14739692.
constexpr ColorValue kWindowColor = 14739692;  // red 236, green 232, blue 224
constexpr ColorValue kLineColor = 8421504;     // grey 128
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 570;
constexpr double kTimelinePoints = 8.25;
// The title bar's lower edge, below which a double click does not maximise.
constexpr int kTitleBarBottom = 32;
// The key T under a Russian layout, where it gives the letter Е.
constexpr int kCyrillicIeKey = 0x0415;

}  // namespace

// The order of the body matters. The controls come first, because face_ is handed pointers to
// them; play_ needs the table and face_; the keyboard hooks and the connections need play_. The
// zoom callback uses all of these, so ApplyZoom must not run before they exist.
MainWindow::MainWindow(ApplicationState& state, Collaborators collaborators, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      state_(state),
      with_(std::move(collaborators)),
      zoomer_(*this, {kWindowWidth, kWindowHeight}, [this](double zoom) { ApplyZoom(zoom); }) {
  // LiveStatus calls this again from its own constructor, so it has to bear being called more than
  // once.
  InstallPlayAccessibility();
  setWindowTitle(kProgramTitle);
  setFont(ProgramFont("Tahoma", 9));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(kWindowColor));
  setPalette(palette);
  setAutoFillBackground(true);
  dragger_ = new WindowDragger(this);  // a child, gone with the window
  // One timeout per accepted close request: the handler closes the window and emits Unloaded,
  // which must not repeat.
  tmrUnload_.setSingleShot(true);
  BuildControls();
  // Filled only after BuildControls, since before that the pointers do not yet lead to any widget.
  // A control added to WindowFace::Controls has to be set here as well.
  WindowFace::Controls controls;
  controls.window = this;
  controls.title = sTitle_;
  controls.subtitle = sSubtitle_;
  controls.gameRecord = sLocal_;
  controls.personalRecord = sRecord_;
  controls.strip = strip_;
  controls.task = tTask_;
  controls.timeline = timeline_;
  controls.table = table_;
  controls.announcer = announcer_;
  controls.lamps = lamps_;
  controls.start = btnStart_;
  controls.stop = btnStop_;
  controls.close = btnClose_;
  controls.about = btnAbout_;
  controls.users = btnUsers_;
  controls.stats = btnStats_;
  controls.help = btnHelp_;
  controls.reset = bReset_;
  controls.definitionNext = bDefinitionNext_;
  controls.definitionPred = bDefinitionPred_;
  controls.pred = btnPred_;
  controls.next = btnNext_;
  controls.games = btnGames_;
  face_ = std::make_unique<WindowFace>(state_, with_.sounds, with_.timeSounds, controls,
                                       [this](int design) { return Zoomed(design); });
  play_ = std::make_unique<TablePlay>(state_, *table_, *face_, with_.processMessages);
  BuildKeyboard();
  ConnectCommands();
  // Installed after keyboard_ and play_ are made, because eventFilter uses both for the first key
  // that arrives.
  qApp->installEventFilter(this);
  Opening();
}

// The application outlives the window, so the filter is taken out here, while the members that
// eventFilter uses still exist.
MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
}

// --- Controls --------------------------------------------------------------------------------

QLabel* MainWindow::NewLabel(int x, int y, double points, const QString& text, const QString& tip,
                             bool bold) {
  // Makes a label at a design position and registers it with layout_ twice over, for its place and
  // for its font, so that ApplyZoom can redo both from the unscaled values.
  QLabel* label = NewPlainLabel(text, this);  // owned by the window
  label->setFont(ProgramFont("Tahoma", points, bold));
  label->setToolTip(tip);
  label->move(x, y);
  label->adjustSize();
  layout_.Place(label, QRect(x, y, 0, 0));
  layout_.Dress(label, label->font());
  return label;
}

// `kind` is a ButtonFaceSet passed as a number and must be one of its values. The set is also kept
// in faces_, because a new zoom loads the pictures again for that set instead of stretching the
// ones in use.
LButton* MainWindow::NewButton(int x, int y, int kind, const QString& caption, const QString& tip) {
  auto* button = new LButton(this);  // owned by the window
  button->setFont(ProgramFont("Tahoma", 8.25));
  button->SetFaces(LoadButtonFaces(static_cast<ButtonFaceSet>(kind)));
  button->SetCaption(caption);
  button->setToolTip(tip);
  button->move(x, y);
  layout_.Place(button, QRect(x, y, 0, 0));
  layout_.Dress(button, button->font());
  faces_.push_back({button, static_cast<ButtonFaceSet>(kind)});
  return button;
}

void MainWindow::BuildControls() {
  sTitle_ = NewLabel(14, 8, 9.75, kProgramTitle, "Текущий псевдоним", true);
  // A palette rather than a style sheet: a sheet gives the label a style of its own to build.
  QPalette titlePalette = sTitle_->palette();
  titlePalette.setColor(QPalette::WindowText, Qt::white);
  sTitle_->setPalette(titlePalette);

  sTime_ = NewLabel(35, 39, 9, "0:00,00", "Текущее время игры");
  // Named for readers once: a label without a name of its own would tell them of every tick of
  // the clock. The running time is the time bar's value, and said on demand.
  sTime_->setAccessibleName("Текущее время игры");
  sTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The clock gets a fixed column in place of its natural width, so the right-aligned digits do
  // not shift as the text changes. It ends at 20 + 72 = 92, four pixels before the time bar at 96.
  // The height is the one adjustSize found for the font.
  sTime_->setGeometry(20, 39, 72, sTime_->height());
  layout_.Place(sTime_, QRect(20, 39, 72, 0));
  BuildTimeline();

  table_ = new GameTable(this);  // owned by the window
  table_->setGeometry(22, 108, 657, 335);
  layout_.Place(table_, table_->geometry());
  sSubtitle_ = NewLabel(381, 71, 11, QString(), "Текущая игра");
  strip_ = new MessageStrip(this);  // owned by the window
  // Centred over the table and eight pixels under the time bar: x is 22 + 49 / 2 = 46 in whole
  // numbers, y is 65. With its height of 32 it ends at 97, clear of the table's top at 108.
  strip_->setGeometry(22 + (657 - 608) / 2, 36 + 21 + 8, 608, 32);
  layout_.Place(strip_, strip_->geometry());

  tTask_ = new TaskBox(this);  // owned by the window
  tTask_->setGeometry(22, 453, 657, 49);
  layout_.Place(tTask_, tTask_->geometry());
  tTask_->setToolTip("Текущая задача");
  tTask_->setAccessibleName("Текущая задача");
  tTask_->setFocusPolicy(Qt::NoFocus);

  // One left edge for each lamp: the loop runs over lamps_, so a change in the number of lamps
  // needs a matching change here.
  const std::array<int, 3> lampLeft = {21, 50, 80};
  for (size_t i = 0; i < lamps_.size(); ++i) {
    lamps_[i] = new CTLamp(this);  // owned by the window
    lamps_[i]->move(lampLeft[i], 510);
    layout_.Place(lamps_[i], QRect(lampLeft[i], 510, 0, 0));
    lamps_[i]->setToolTip(QString("Попытка %1").arg(i + 1));
  }
  BuildButtons();
  BuildStatusLines();
  // Created within BuildControls because BuildKeyboard takes status_ by reference and face_ is
  // given announcer_.
  status_ = new LiveStatus(this);    // owned by the window
  announcer_ = new Announcer(this);  // owned by the window
  // Each step of the keyboard on the table is said aloud as well as shown on the status node.
  connect(status_, &LiveStatus::Announced, announcer_, &Announcer::Say);
}

// The keyboard plays through the same TablePlay calls that the mouse signals reach in
// ConnectCommands, so both ways of moving a tile meet the same rules. The hooks capture this
// window and look up play_ and face_ at each call.
void MainWindow::BuildKeyboard() {
  TableKeyboard::Hooks hooks;
  hooks.state = [this] { return play_->State(); };
  hooks.choose = [this](int32_t tile) { play_->PartMouseDown(tile, 1); };
  // The verdict of a release does not depend on which tile was let go.
  hooks.judge = [this] { play_->PartMouseUp(0); };
  hooks.withdrawVerdict = [this] { face_->MessageHide(); };
  hooks.playCue = [this](int32_t cue) { face_->PlayCue(cue); };
  hooks.focusChain = [this] { return FocusChain(); };
  keyboard_ = new TableKeyboard(*this, *table_, *status_, std::move(hooks));  // a child
}

// The order in which the keyboard walks the window: the title bar and settings, then the table's
// tiles, then the buttons beside and below the table. It is built anew at each call, since the
// tiles come from the table's present FocusOrder. A new button has to be added here to be part of
// the walk.
std::vector<QWidget*> MainWindow::FocusChain() const {
  std::vector<QWidget*> chain = {btnAbout_, btnClose_, btnSetts_};
  const std::vector<QWidget*> tiles = table_->FocusOrder();
  chain.insert(chain.end(), tiles.begin(), tiles.end());
  for (QWidget* button : {bReset_, bDefinitionPred_, bDefinitionNext_, btnStart_, btnStop_,
                          btnPred_, btnGames_, btnNext_, btnUsers_, btnStats_, btnHelp_}) {
    chain.push_back(button);
  }
  return chain;
}

void MainWindow::BuildTimeline() {
  timeline_ = new Timeline(this);  // owned by the window
  timeline_->setGeometry(96, 36, 608, 21);
  layout_.Place(timeline_, timeline_->geometry());
  // The bar's font is not registered with layout_, so ApplyZoom sets it separately from the same
  // kTimelinePoints.
  timeline_->SetFont(ProgramFont("Tahoma", kTimelinePoints));
  timeline_->SetColor2(4219008);
  timeline_->SetColor3(12607488);
  timeline_->SetColor4(7380992);
  timeline_->SetColor5(19967);
  timeline_->SetColorS(4227312);
  timeline_->SetForeColor(16777215);
  timeline_->SetLineColor(16777215);
  timeline_->SetInterval(16);
  timeline_->setToolTip("Индикатор расхода времени");
}

void MainWindow::BuildButtons() {
  using Set = ButtonFaceSet;
  // NewButton takes the set as an int, hence the cast here and the cast back there.
  const auto kind = [](Set set) { return static_cast<int>(set); };
  btnAbout_ = NewButton(732, 7, kind(Set::Tiny), "...", "О программе...");
  // Readers say the caption's dots as words: the button is named by what it opens.
  btnAbout_->setAccessibleName("О программе");
  btnClose_ = NewButton(772, 7, kind(Set::Close), QString(), QString());
  // Named once: its tooltip follows the play ("Остановить игру", "Нет функции") and reaches a
  // reader as its description, not as a new name.
  btnClose_->setAccessibleName("Закрыть");
  btnSetts_ = NewButton(712, 36, kind(Set::Compact), "Настройки", "Звуковое сопровождение");
  bReset_ = NewButton(690, 412, kind(Set::Normal), "Сброс", "Начать сборку определения заново");
  bDefinitionPred_ = NewButton(690, 453, kind(Set::Previous), QString(), "Предыдущее определение");
  bDefinitionNext_ = NewButton(741, 453, kind(Set::Next), QString(), "Следующее определение");
  // Start and Stop get their tooltips in Opening, as Close does.
  btnStart_ = NewButton(120, 510, kind(Set::Normal), "Старт", QString());
  btnStop_ = NewButton(208, 510, kind(Set::Normal), "Стоп", QString());
  btnPred_ = NewButton(306, 510, kind(Set::Previous), QString(), "Предыдущая игра");
  btnGames_ = NewButton(343, 510, kind(Set::Normal), "Игра", "Выбрать игру из списка");
  btnNext_ = NewButton(431, 510, kind(Set::Next), QString(), "Следующая игра");
  btnUsers_ = NewButton(478, 510, kind(Set::Wide), "Псевдоним",
                        "Выбрать, добавить или удалить пользователя");
  btnStats_ = NewButton(578, 510, kind(Set::Wide), "Статистика", "Посмотреть статистику игр");
  btnHelp_ = NewButton(678, 510, kind(Set::Wide), "Справка", "Справка по работе с программой");
}

void MainWindow::BuildStatusLines() {
  sLocal_ = NewLabel(22, 548, 8.25, "Рекорд игры:", QString());
  sRecord_ = NewLabel(307, 548, 8.25, "Личный рекорд:", QString());
  // This text matches the local case of SetNetStatus, which replaces it and adds a tooltip.
  sNetStatus_ = NewLabel(696, 548, 8.25, "Локальная игра", QString());
}

void MainWindow::ConnectCommands() {
  // A lambda that captures this reference refers to the TablePlay itself, not to the local name,
  // so it stays valid after the function returns. With &play as the context object, the connection
  // also ends when that object is destroyed.
  TablePlay& play = *play_;
  connect(btnStart_, &LButton::Click, &play, [&play] {
    // The state is checked as well as the button's enabled look, so a click that comes in any
    // state but Idle starts nothing.
    if (play.State() == PlayState::Idle) play.GameStart();
  });
  connect(btnStop_, &LButton::Click, &play, [&play] {
    if (IsPlaying(play.State())) play.GameStop(StopReason::StoppedByUser);
  });
  connect(btnClose_, &LButton::Click, this, &MainWindow::CloseRequest);
  connect(btnNext_, &LButton::Click, this, &MainWindow::GameNext);
  connect(btnPred_, &LButton::Click, this, &MainWindow::GamePred);
  connect(btnGames_, &LButton::Click, this, [this] { OpenDialog(Dialog::kGames); });
  connect(btnUsers_, &LButton::Click, this, [this] { OpenDialog(Dialog::kUsers); });
  connect(btnStats_, &LButton::Click, this, [this] { OpenDialog(Dialog::kStats); });
  connect(btnSetts_, &LButton::Click, this, [this] { OpenDialog(Dialog::kSettings); });
  connect(btnAbout_, &LButton::Click, this, [this] { OpenDialog(Dialog::kAbout); });
  connect(btnHelp_, &LButton::Click, this, &MainWindow::Help);
  connect(bReset_, &LButton::Click, &play, &TablePlay::Reset);
  connect(bDefinitionNext_, &LButton::Click, &play, &TablePlay::NextDefinition);
  connect(bDefinitionPred_, &LButton::Click, &play, &TablePlay::PreviousDefinition);

  // A tile lifted by the keyboard goes back before the mouse takes one.
  connect(table_, &GameTable::PartMouseDown, keyboard_, &TableKeyboard::CancelPickUp);
  // Qt calls slots in the order they were connected. This line has to stay below the keyboard's,
  // or the mouse would take its tile while the lifted one is still out.
  connect(table_, &GameTable::PartMouseDown, &play, &TablePlay::PartMouseDown);
  connect(table_, &GameTable::PartMouseMove, &play, &TablePlay::PartMouseMove);
  connect(table_, &GameTable::PartMouseUp, &play, &TablePlay::PartMouseUp);
  connect(table_, &GameTable::BackgroundPressed, this,
          [this](Qt::MouseButton button, QPointF at) { dragger_->Start(button, at); });
  for (CTLamp* lamp : lamps_) {
    // The lamps report the button as a number, 1 being the left one, and their own coordinates are
    // left unused: the dragger is given global positions, as in mousePressEvent, so the cursor is
    // asked for its place.
    connect(lamp, &CTLamp::MouseDown, this, [this](int16_t button, int16_t, float, float) {
      dragger_->Start(button == 1 ? Qt::LeftButton : Qt::NoButton, QCursor::pos());
    });
  }

  connect(timeline_, &Timeline::StartCount, this, [this] { face_->PlayTimeCue("RANGES"); });
  connect(timeline_, &Timeline::Change, this,
          [this](const QString& text) { sTime_->setText(text); });
  // One row for each time range. The array's length is kTimeRangeCount, so a range added to that
  // count without a row here would leave a null signal pointer at the end.
  const std::array<std::pair<void (Timeline::*)(), TimeRange>, kTimeRangeCount> expiries = {{
      {&Timeline::ExpiredS, TimeRange::S},
      {&Timeline::Expired5, TimeRange::Five},
      {&Timeline::Expired4, TimeRange::Four},
      {&Timeline::Expired3, TimeRange::Three},
      {&Timeline::Expired2, TimeRange::Two},
  }};
  for (const auto& [expired, range] : expiries) {
    // The range is copied into the lambda, because the loop's binding refers to an array that is
    // gone when this function returns.
    connect(timeline_, expired, &play, [&play, range = range] { play.RangePassed(range); });
  }

  connect(&tmrUnload_, &QTimer::timeout, this, [this] {
    // Has to be set before close(): closeEvent reads it, and without it would ignore the event and
    // make another close request, leaving the window open.
    unloading_ = true;
    close();
    emit Unloaded();
  });
}

void MainWindow::Opening() {
  table_->setAutoFillBackground(true);
  table_->setPalette(palette());
  // Comes before the button states and tooltips below, so that those have the last word on how the
  // idle window looks.
  play_->Open();
  setFixedSize(kWindowWidth, kWindowHeight);
  ShowLampPictures();
  btnStop_->setEnabled(false);
  btnStart_->setEnabled(true);
  btnClose_->setToolTip("Закрыть");
  btnStart_->setToolTip("Начните игру с нажатия этой кнопки");
  btnStop_->setToolTip("Остановить игру");
}

// Loads every picture for every lamp at the present zoom. Called at opening and again after each
// change of zoom.
void MainWindow::ShowLampPictures() {
  const std::array<std::pair<LampPicture, void (CTLamp::*)(const QPixmap&)>, 4> pictures = {{
      {LampPicture::Failed, &CTLamp::SetPictureFailed},
      {LampPicture::Off, &CTLamp::SetPictureOff},
      {LampPicture::On, &CTLamp::SetPictureOn},
      {LampPicture::Used, &CTLamp::SetPictureUsed},
  }};
  for (CTLamp* lamp : lamps_) {
    for (const auto& [picture, set] : pictures)
      (lamp->*set)(LoadLampPicture(picture, zoomer_.Zoom()));
  }
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto lines = FrameDrawLines(width(), height());
  // Only the first kOuterRingsLineCount lines of the dialog frame are drawn, so the span must not
  // be longer than the array it looks into.
  PaintFrameLines(painter, std::span<const FrameLine>(lines.data(), kOuterRingsLineCount));
  const int edge = Zoomed(3);
  // At zoom 1 the fill starts at 3 and is 29 high, so it ends at 32, the same edge that
  // kTitleBarBottom gives the double click. The width is 800 - 6 - 1 = 793.
  painter.fillRect(QRect(edge, edge, width() - 2 * edge - 1, Zoomed(29)), TitleBarColour());
  painter.setPen(ToQColor(kLineColor));
  painter.drawLine(edge, Zoomed(61), width() - edge, Zoomed(61));
  // Runs behind the lower row of lamps and buttons: child widgets are painted after their parent
  // and cover it where they stand.
  painter.drawLine(edge, Zoomed(525), width() - edge, Zoomed(525));
}

// Any press that no child has taken lands here, so the window can be dragged by its bare surface;
// it has no system frame to hold it by.
void MainWindow::mousePressEvent(QMouseEvent* event) {
  dragger_->Start(event->button(), event->globalPosition());
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click on the title bar maximises the window, as on any desktop, and restores it.
  if (event->button() == Qt::LeftButton && event->position().y() < Zoomed(kTitleBarBottom)) {
    zoomer_.SetMaximised(!zoomer_.Maximised());
    return;
  }
  // Qt's own handler passes a double click on as a plain press, so elsewhere in the window the
  // second press can start a drag like the first.
  QWidget::mouseDoubleClickEvent(event);
}

// --- Zoom ----------------------------------------------------------------------------------------

int MainWindow::Zoomed(int design) const {
  return WindowZoom::Pixels(design, zoomer_.Zoom());
}

// Called by zoomer_ with the new factor. Everything is scaled from the design figures and not from
// the present sizes, so rounding does not pile up over repeated zooming; the bar's font at 1.5,
// for example, is 8.25 * 1.5 = 12.375 points.
void MainWindow::ApplyZoom(double zoom) {
  for (const auto& [button, set] : faces_) button->SetFaces(LoadButtonFaces(set, zoom));
  ShowLampPictures();
  layout_.Apply(zoom);
  timeline_->SetFont(ProgramFont("Tahoma", kTimelinePoints * zoom));
  strip_->SetZoom(zoom);
  table_->SetZoom(zoom);
  tTask_->SetZoom(zoom);
  // Follows layout_.Apply, which handles the subtitle like any label from NewLabel; the other way
  // round its placing would undo the centring.
  face_->CentreSubtitle();
  setFixedSize(Zoomed(kWindowWidth), Zoomed(kWindowHeight));
  update();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window system's close (a window manager's button, Alt+F4) is a close request like Esc.
  if (unloading_) {
    event->accept();
    return;
  }
  // The event is refused even when the request is then granted: the window has to stay until
  // tmrUnload_ fires, so that the closing cue can be heard.
  event->ignore();
  CloseRequest();
}

// --- Keys and commands --------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the events of every object in the application, so the cheap test of the type
  // comes first. Returning false lets an event go on to its receiver; true ends it here.
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress) {
    return false;
  }
  // A key is delivered to the native window object before the widget with the focus. That object
  // is no QWidget, so the first delivery is passed over and the key is not handled twice. Other
  // top-level windows, such as the help window, keep their keys.
  const auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this ||
      QApplication::activeModalWidget() != nullptr) {
    return false;
  }
  if (type == QEvent::MouseButtonPress) {
    // The mouse is in use again: focus marks wait for the keyboard.
    setAttribute(Qt::WA_KeyboardFocusChange, false);
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyRelease) return keyboard_->KeyRelease(*key);
  // The table's keyboard has the first choice; HandleKey runs only for a key it did not take.
  return keyboard_->KeyPress(*key) || HandleKey(key->key(), key->modifiers());
}

// Returns true for a key that belongs to the window, even when it does nothing at that moment, so
// that it does not reach the focused control. Esc and the zoom keys are dealt with before the test
// for Closing, the rest after it.
bool MainWindow::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  // Drops the other flags, above all the one Qt sets for the numeric pad, so Ctrl with the pad's
  // minus counts as plain Ctrl.
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == Qt::Key_Escape) {
    if (held == Qt::NoModifier) CloseRequest();
    return true;
  }
  if ((held & ~Qt::ShiftModifier) == Qt::ControlModifier) {
    // Ctrl with "=" (or "+", which the same key gives with Shift), "-" and "0": the window's zoom.
    // Qt's codes of these keys are their ASCII characters.
    const std::optional<double> zoom =
        key > 0 && key < 0x7F
            ? WindowZoom::ForKey(static_cast<char>(key), zoomer_.Zoom(), zoomer_.Fitting())
            : std::nullopt;
    // The range test before the cast matters because a char would keep only the low byte of the
    // code: Ctrl+F1, with Qt's code 0x01000030, would shrink to 0x30, the character 0, and act as
    // Ctrl+0.
    if (zoom) {
      zoomer_.ZoomTo(*zoom);
      return true;
    }
  }
  // Combinations such as Shift+Tab are left to Qt, as no command below takes a modifier.
  if (held != Qt::NoModifier || play_->State() == PlayState::Closing) return false;
  const bool idle = play_->State() == PlayState::Idle;
  // Emits the button's own signal, so the key runs whatever ConnectCommands tied to the button. A
  // disabled button stays silent, though its key is still used up.
  const auto click = [](LButton* button) {
    if (button->isEnabled()) emit button->Click();
  };
  switch (key) {
    case Qt::Key_F5:
      if (idle) click(btnStart_);
      return true;
    case Qt::Key_T:
    case kCyrillicIeKey:
      play_->SayTimeAndTries();
      return true;
    case Qt::Key_PageDown:
      // GameNext itself refuses only while closing, so the key tests for idle here to keep a
      // running game on the table.
      if (idle) GameNext();
      return true;
    case Qt::Key_PageUp:
      if (idle) GamePred();
      return true;
    default:
      break;
  }
  const std::pair<int, LButton*> buttons[] = {{Qt::Key_F4, btnGames_},
                                              {Qt::Key_F8, btnUsers_},
                                              {Qt::Key_F9, btnStats_},
                                              {Qt::Key_F1, btnHelp_},
                                              {Qt::Key_F12, btnSetts_}};
  for (const auto& [pressed, button] : buttons) {
    if (key != pressed) continue;
    click(button);
    return true;
  }
  return false;
}

// Replaces an earlier opener for the same dialog. Until one is set, or after an empty one is, the
// button and key for that dialog do nothing.
void MainWindow::SetDialogOpener(Dialog dialog, std::function<void()> open) {
  dialogOpeners_[static_cast<size_t>(dialog)] = std::move(open);
}

void MainWindow::OpenDialog(Dialog dialog) {
  if (play_->State() == PlayState::Closing) return;
  // Called through a reference to the stored function, so an opener must not replace itself while
  // it runs.
  if (const auto& open = dialogOpeners_[static_cast<size_t>(dialog)]) open();
}

void MainWindow::Help() {
  if (play_->State() == PlayState::Closing) return;
  // Both folder strings must end with a separator, because OpenHelp appends the file names
  // directly to them. An empty openDocument_ means the desktop's program is used.
  OpenHelp(*this, QString::fromStdString(state_.DataFolder),
           QString::fromStdString(state_.AppFolder), openDocument_);
}

void MainWindow::CloseRequest() {
  // A refusal ends here: no timer is started and no settings are written.
  if (!play_->RequestClose()) return;
  if (state_.SoundSwitches[kSwitchSoundClose] != 0) {
    face_->PlayCue(kCueAppClose);
    // In milliseconds. With the closing sound switched on the window waits 4.7 seconds for the
    // cue, otherwise only 0.15.
    tmrUnload_.start(4700);
  } else {
    tmrUnload_.start(150);
  }
  ClosingSettings values;
  values.CurrentUser = state_.CurrentUser;
  // The position is stored in twips, not pixels: at 15 twips to a pixel, x = 100 is kept as 1500.
  // Whoever reads it has to divide by the same factor.
  values.Left = x() * static_cast<double>(state_.TwipsPerPixelX);
  values.Top = y() * static_cast<double>(state_.TwipsPerPixelY);
  values.NetFolder = state_.NetFolder;
  values.SoundSwitches = state_.SoundSwitches;
  // A window maximised comes back at the zoom it had before.
  values.Zoom = zoomer_.KeptZoom();
  values.ExtraParts = state_.ExtraParts;
  SaveSettingsAtClose(values, state_.Ini,
                      [this](const std::string& user) { state_.Users.SetCurrent(user); });
}

void MainWindow::LayOutTableAgain() {
  play_->LayOutAgain();
}

void MainWindow::GameNext() {
  if (play_->State() == PlayState::Closing) return;
  // With five entries in GameFolders the last index is 4: from 3 the next game loads, from 4 only
  // the spoken notice comes. An empty list also ends here, as the size is compared as a signed
  // number.
  if (state_.CurrentGameIndex + 1 >= static_cast<int32_t>(state_.GameFolders.size())) {
    face_->Announce(QString::fromStdString(LastGameText()));
    return;
  }
  play_->TableLoad(state_.CurrentGameIndex + 1, true);
  play_->SetTimeRanges();
  // Comes after the load, so that the subtitle read out is that of the new game.
  face_->Announce(sSubtitle_->text());
}

void MainWindow::GamePred() {
  if (play_->State() == PlayState::Closing) return;
  // Stepping back stops at index 1: from 2 game 1 loads, from 1 the notice is spoken, and entry 0
  // is never reached this way.
  if (state_.CurrentGameIndex <= 1) {
    face_->Announce(QString::fromStdString(FirstGameText()));
    return;
  }
  play_->TableLoad(state_.CurrentGameIndex - 1, true);
  play_->SetTimeRanges();
  face_->Announce(sSubtitle_->text());
}

// --- Status lines and the face ------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
  // Runs at each showing of the window, not only the first, so WindowShown has to allow for
  // repeated calls.
  QWidget::showEvent(event);
  face_->WindowShown();
}

void MainWindow::Message(const QString& Value, ColorValue Color, int32_t Interval) {
  face_->Message(Value, Color, Interval);
}

void MainWindow::MessageShow(const QString& Value, ColorValue Color) {
  face_->MessageShow(Value, Color);
}

void MainWindow::MessageHide() {
  face_->MessageHide();
}

void MainWindow::ShowCurrentUser() {
  face_->ShowCurrentUser();
}

// Writes to the strip directly and remembers in storeWaitShown_ that it did. The end of a wait
// that was never shown therefore leaves the strip's present message alone.
void MainWindow::ShowStoreWait(bool waiting) {
  if (waiting) {
    strip_->MessageShow(QStringLiteral("Общий файл занят другим компьютером, ждём\u2026"),
                        kColorLastTry);
    storeWaitShown_ = true;
  } else if (storeWaitShown_) {
    strip_->MessageHide();
    storeWaitShown_ = false;
  }
  // Shown at once, whatever the wait that follows does to the event loop.
  strip_->repaint();
}

void MainWindow::SetNetStatus(bool NetGame) {
  if (NetGame) {
    sNetStatus_->setText("Игра в сети");
    sNetStatus_->setToolTip("Данные записываются по сетевому адресу " +
                            QString::fromStdString(state_.NetFolder));
  } else {
    sNetStatus_->setText("Локальная игра");
    sNetStatus_->setToolTip("Данные записываются на локальный компьютер");
  }
  // The two texts differ in length, and a label outside a Qt layout does not resize itself to its
  // text.
  sNetStatus_->adjustSize();
}

QString MainWindow::TaskText() const {
  return tTask_->toPlainText();
}

}  // namespace zunta
