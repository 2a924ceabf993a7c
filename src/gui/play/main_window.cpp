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

constexpr ColorValue kWindowColor = 14739692;  // red 236, green 232, blue 224
constexpr ColorValue kLineColor = 8421504;     // grey 128
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 570;
constexpr double kTimelinePoints = 8.25;
// The title bar's lower edge, below which a double click does not maximise.
constexpr int kTitleBarBottom = 32;
// The key T under a Russian layout, where it gives the letter Е.
constexpr int kCyrillicIeKey = 0x0415;

int32_t LampState(LampLook look) {
  switch (look) {
    case LampLook::kOff:
      return CTLamp::kOff;
    case LampLook::kOn:
      return CTLamp::kOn;
    case LampLook::kUsed:
      return CTLamp::kUsed;
    case LampLook::kFailed:
      return CTLamp::kFailed;
  }
  return CTLamp::kOff;
}

}  // namespace

MainWindow::MainWindow(ApplicationState& state, Collaborators collaborators, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      state_(state),
      with_(std::move(collaborators)) {
  InstallPlayAccessibility();
  setWindowTitle(kProgramTitle);
  setFont(ProgramFont("Tahoma", 9));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(kWindowColor));
  setPalette(palette);
  setAutoFillBackground(true);
  dragger_ = new WindowDragger(this);  // a child, gone with the window
  tmrUnload_.setSingleShot(true);
  BuildControls();
  play_ = std::make_unique<TablePlay>(state_, *table_, static_cast<PlayFace&>(*this),
                                      with_.processMessages);
  BuildKeyboard();
  ConnectCommands();
  qApp->installEventFilter(this);
  Opening();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
}

// --- Controls --------------------------------------------------------------------------------

QLabel* MainWindow::NewLabel(int x, int y, double points, const QString& text, const QString& tip,
                             bool bold) {
  QLabel* label = NewPlainLabel(text, this);  // owned by the window
  label->setFont(ProgramFont("Tahoma", points, bold));
  label->setToolTip(tip);
  label->move(x, y);
  label->adjustSize();
  layout_.Place(label, QRect(x, y, 0, 0));
  layout_.Dress(label, label->font());
  return label;
}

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
  sTime_->setGeometry(20, 39, 72, sTime_->height());
  layout_.Place(sTime_, QRect(20, 39, 72, 0));
  BuildTimeline();

  table_ = new GameTable(this);  // owned by the window
  table_->setGeometry(22, 108, 657, 335);
  layout_.Place(table_, table_->geometry());
  sSubtitle_ = NewLabel(381, 71, 11, QString(), "Текущая игра");
  strip_ = new MessageStrip(this);  // owned by the window
  strip_->setGeometry(22 + (657 - 608) / 2, 36 + 21 + 8, 608, 32);
  layout_.Place(strip_, strip_->geometry());

  tTask_ = new TaskBox(this);  // owned by the window
  tTask_->setGeometry(22, 453, 657, 49);
  layout_.Place(tTask_, tTask_->geometry());
  tTask_->setToolTip("Текущая задача");
  tTask_->setAccessibleName("Текущая задача");
  tTask_->setFocusPolicy(Qt::NoFocus);

  const std::array<int, 3> lampLeft = {21, 50, 80};
  for (size_t i = 0; i < lamps_.size(); ++i) {
    lamps_[i] = new CTLamp(this);  // owned by the window
    lamps_[i]->move(lampLeft[i], 510);
    layout_.Place(lamps_[i], QRect(lampLeft[i], 510, 0, 0));
    lamps_[i]->setToolTip(QString("Попытка %1").arg(i + 1));
  }
  BuildButtons();
  BuildStatusLines();
  status_ = new LiveStatus(this);    // owned by the window
  announcer_ = new Announcer(this);  // owned by the window
  // Each step of the keyboard on the table is said aloud as well as shown on the status node.
  connect(status_, &LiveStatus::Announced, announcer_, &Announcer::Say);
}

void MainWindow::BuildKeyboard() {
  TableKeyboard::Hooks hooks;
  hooks.state = [this] { return play_->State(); };
  hooks.choose = [this](int32_t tile) { play_->PartMouseDown(tile, 1); };
  // The verdict of a release does not depend on which tile was let go.
  hooks.judge = [this] { play_->PartMouseUp(0); };
  hooks.withdrawVerdict = [this] { MessageHide(); };
  hooks.playCue = [this](int32_t cue) { PlayCue(cue); };
  hooks.focusChain = [this] { return FocusChain(); };
  keyboard_ = new TableKeyboard(*this, *table_, *status_, std::move(hooks));  // a child
}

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
  sNetStatus_ = NewLabel(696, 548, 8.25, "Локальная игра", QString());
}

void MainWindow::ConnectCommands() {
  TablePlay& play = *play_;
  connect(btnStart_, &LButton::Click, &play, [&play] {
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
  connect(table_, &GameTable::PartMouseDown, &play, &TablePlay::PartMouseDown);
  connect(table_, &GameTable::PartMouseMove, &play, &TablePlay::PartMouseMove);
  connect(table_, &GameTable::PartMouseUp, &play, &TablePlay::PartMouseUp);
  connect(table_, &GameTable::BackgroundPressed, this,
          [this](Qt::MouseButton button, QPointF at) { dragger_->Start(button, at); });
  for (CTLamp* lamp : lamps_) {
    connect(lamp, &CTLamp::MouseDown, this, [this](int16_t button, int16_t, float, float) {
      dragger_->Start(button == 1 ? Qt::LeftButton : Qt::NoButton, QCursor::pos());
    });
  }

  connect(timeline_, &Timeline::StartCount, this, [this] { PlayTimeCue("RANGES"); });
  connect(timeline_, &Timeline::Change, this,
          [this](const QString& text) { sTime_->setText(text); });
  const std::array<std::pair<void (Timeline::*)(), TimeRange>, kTimeRangeCount> expiries = {{
      {&Timeline::ExpiredS, TimeRange::S},
      {&Timeline::Expired5, TimeRange::Five},
      {&Timeline::Expired4, TimeRange::Four},
      {&Timeline::Expired3, TimeRange::Three},
      {&Timeline::Expired2, TimeRange::Two},
  }};
  for (const auto& [expired, range] : expiries) {
    connect(timeline_, expired, &play, [&play, range = range] { play.RangePassed(range); });
  }

  connect(&tmrUnload_, &QTimer::timeout, this, [this] {
    unloading_ = true;
    close();
    emit Unloaded();
  });
}

void MainWindow::Opening() {
  table_->setAutoFillBackground(true);
  table_->setPalette(palette());
  play_->Open();
  setFixedSize(kWindowWidth, kWindowHeight);
  ShowLampPictures();
  btnStop_->setEnabled(false);
  btnStart_->setEnabled(true);
  btnClose_->setToolTip("Закрыть");
  btnStart_->setToolTip("Начните игру с нажатия этой кнопки");
  btnStop_->setToolTip("Остановить игру");
}

void MainWindow::ShowLampPictures() {
  const std::array<std::pair<LampPicture, void (CTLamp::*)(const QPixmap&)>, 4> pictures = {{
      {LampPicture::Failed, &CTLamp::SetPictureFailed},
      {LampPicture::Off, &CTLamp::SetPictureOff},
      {LampPicture::On, &CTLamp::SetPictureOn},
      {LampPicture::Used, &CTLamp::SetPictureUsed},
  }};
  for (CTLamp* lamp : lamps_) {
    for (const auto& [picture, set] : pictures) (lamp->*set)(LoadLampPicture(picture, zoom_));
  }
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto lines = FrameDrawLines(width(), height());
  PaintFrameLines(painter, std::span<const FrameLine>(lines.data(), kOuterRingsLineCount));
  const int edge = Zoomed(3);
  painter.fillRect(QRect(edge, edge, width() - 2 * edge - 1, Zoomed(29)), TitleBarColour());
  painter.setPen(ToQColor(kLineColor));
  painter.drawLine(edge, Zoomed(61), width() - edge, Zoomed(61));
  painter.drawLine(edge, Zoomed(525), width() - edge, Zoomed(525));
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  dragger_->Start(event->button(), event->globalPosition());
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click on the title bar maximises the window, as on any desktop, and restores it.
  if (event->button() == Qt::LeftButton && event->position().y() < Zoomed(kTitleBarBottom)) {
    SetMaximised(!maximised_);
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

// --- Zoom ----------------------------------------------------------------------------------------

int MainWindow::Zoomed(int design) const {
  return WindowZoom::Pixels(design, zoom_);
}

QRect MainWindow::FreeArea() const {
  const QScreen* on = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  return on != nullptr ? on->availableGeometry() : QRect(0, 0, kWindowWidth, kWindowHeight);
}

double MainWindow::FittingZoom() const {
  const QRect free = FreeArea();
  return WindowZoom::Fitting({kWindowWidth, kWindowHeight}, {free.width(), free.height()});
}

void MainWindow::StartZoom(double saved) {
  ApplyZoom(WindowZoom::AtStart(saved, FittingZoom()));
}

void MainWindow::ZoomTo(double zoom) {
  if (maximised_) {
    maximised_ = false;
  }
  ApplyZoom(zoom);
  KeepOnScreen();
}

void MainWindow::SetMaximised(bool maximised) {
  if (maximised == maximised_) return;
  if (maximised) {
    restoredZoom_ = zoom_;
    restoredAt_ = pos();
    ApplyZoom(FittingZoom());
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(FreeArea().center());
    move(frame.topLeft());
    KeepOnScreen();
    maximised_ = true;
    return;
  }
  maximised_ = false;
  ApplyZoom(restoredZoom_);
  move(restoredAt_);
  KeepOnScreen();
}

void MainWindow::ApplyZoom(double zoom) {
  zoom_ = zoom;
  for (const auto& [button, set] : faces_) button->SetFaces(LoadButtonFaces(set, zoom));
  ShowLampPictures();
  layout_.Apply(zoom);
  timeline_->SetFont(ProgramFont("Tahoma", kTimelinePoints * zoom));
  strip_->SetZoom(zoom);
  table_->SetZoom(zoom);
  tTask_->SetZoom(zoom);
  CentreSubtitle();
  setFixedSize(Zoomed(kWindowWidth), Zoomed(kWindowHeight));
  update();
}

void MainWindow::KeepOnScreen() {
  const QRect free = FreeArea();
  QRect frame = frameGeometry();
  frame.moveLeft(std::clamp(frame.left(), free.left(),
                            std::max(free.left(), free.right() + 1 - frame.width())));
  frame.moveTop(std::clamp(frame.top(), free.top(),
                           std::max(free.top(), free.bottom() + 1 - frame.height())));
  if (frame.topLeft() != frameGeometry().topLeft())
    move(pos() + frame.topLeft() - frameGeometry().topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window system's close (a window manager's button, Alt+F4) is a close request like Esc.
  if (unloading_) {
    event->accept();
    return;
  }
  event->ignore();
  CloseRequest();
}

// --- Keys and commands --------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress) {
    return false;
  }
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
  return keyboard_->KeyPress(*key) || HandleKey(key->key(), key->modifiers());
}

bool MainWindow::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == Qt::Key_Escape) {
    if (held == Qt::NoModifier) CloseRequest();
    return true;
  }
  if ((held & ~Qt::ShiftModifier) == Qt::ControlModifier) {
    // Ctrl with "=" (or "+", which the same key gives with Shift), "-" and "0": the window's zoom.
    switch (key) {
      case Qt::Key_Equal:
      case Qt::Key_Plus:
        ZoomTo(WindowZoom::In(zoom_, FittingZoom()));
        return true;
      case Qt::Key_Minus:
      case Qt::Key_Underscore:
        ZoomTo(WindowZoom::Out(zoom_));
        return true;
      case Qt::Key_0:
        ZoomTo(WindowZoom::Reset(FittingZoom()));
        return true;
      default:
        break;
    }
  }
  if (held != Qt::NoModifier || play_->State() == PlayState::Closing) return false;
  const bool idle = play_->State() == PlayState::Idle;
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
      if (idle) GameNext();
      return true;
    case Qt::Key_PageUp:
      if (idle) GamePred();
      return true;
    case Qt::Key_F4:
      click(btnGames_);
      return true;
    case Qt::Key_F8:
      click(btnUsers_);
      return true;
    case Qt::Key_F9:
      click(btnStats_);
      return true;
    case Qt::Key_F1:
      click(btnHelp_);
      return true;
    case Qt::Key_F12:
      click(btnSetts_);
      return true;
    default:
      return false;
  }
}

void MainWindow::SetDialogOpener(Dialog dialog, std::function<void()> open) {
  dialogOpeners_[static_cast<size_t>(dialog)] = std::move(open);
}

void MainWindow::OpenDialog(Dialog dialog) {
  if (play_->State() == PlayState::Closing) return;
  if (const auto& open = dialogOpeners_[static_cast<size_t>(dialog)]) open();
}

void MainWindow::Help() {
  if (play_->State() == PlayState::Closing) return;
  const QString dataFolder = QString::fromStdString(state_.DataFolder);
  const QString appFolder = QString::fromStdString(state_.AppFolder);
  const QStringList files = {dataFolder + "index.chm", dataFolder + "index.htm",
                             appFolder + "index.chm", appFolder + "index.htm"};
  for (const QString& file : files) {
    if (!QFileInfo(file).isFile()) continue;
    const bool opened =
        openDocument_ ? openDocument_(file) : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    if (opened) return;
    // No desktop program for it: the page in a window of our own, the first one that is a web
    // page (a compiled help file has no reader here).
    for (const QString& page : files) {
      if (page.endsWith(".htm") && QFileInfo(page).isFile()) {
        auto* help = new HelpWindow(page, this);  // deletes itself when closed
        help->show();
        help->activateWindow();
        return;
      }
    }
    QMessageBox box(QMessageBox::Information, kProgramTitle,
                    QString("Справку не удалось открыть: %1").arg(file), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return;
  }
  ShowPlainMessage(this, QMessageBox::Information, kProgramTitle, "Справка отсутствует.");
}

void MainWindow::CloseRequest() {
  if (!play_->RequestClose()) return;
  if (state_.SoundSwitches[kSwitchSoundClose] != 0) {
    PlayCue(kCueAppClose);
    tmrUnload_.start(4700);
  } else {
    tmrUnload_.start(150);
  }
  ClosingSettings values;
  values.CurrentUser = state_.CurrentUser;
  values.Left = x() * static_cast<double>(state_.TwipsPerPixelX);
  values.Top = y() * static_cast<double>(state_.TwipsPerPixelY);
  values.NetFolder = state_.NetFolder;
  values.SoundSwitches = state_.SoundSwitches;
  // A window maximised comes back at the zoom it had before.
  values.Zoom = maximised_ ? restoredZoom_ : zoom_;
  values.ExtraParts = state_.ExtraParts;
  SaveSettingsAtClose(values, state_.Ini,
                      [this](const std::string& user) { state_.Users.SetCurrent(user); });
}

void MainWindow::LayOutTableAgain() {
  play_->LayOutAgain();
}

void MainWindow::GameNext() {
  if (play_->State() == PlayState::Closing) return;
  if (state_.CurrentGameIndex + 1 >= static_cast<int32_t>(state_.GameFolders.size())) {
    Announce(QString::fromStdString(LastGameText()));
    return;
  }
  play_->TableLoad(state_.CurrentGameIndex + 1, true);
  play_->SetTimeRanges();
  Announce(sSubtitle_->text());
}

void MainWindow::GamePred() {
  if (play_->State() == PlayState::Closing) return;
  if (state_.CurrentGameIndex <= 1) {
    Announce(QString::fromStdString(FirstGameText()));
    return;
  }
  play_->TableLoad(state_.CurrentGameIndex - 1, true);
  play_->SetTimeRanges();
  Announce(sSubtitle_->text());
}

// --- Sound, messages, status lines ---------------------------------------------------------------

void MainWindow::PlayCue(int cue) {
  if (with_.sounds == nullptr || !CueAllowed(cue, state_.SoundSwitches)) return;
  // The first cue brings up the sound system, which the window need not wait for: a cue asked
  // for before the window shows (the opening one) plays once it has.
  if (!shown_) {
    cuesBeforeShown_.push_back(state_.SoundCues[static_cast<size_t>(cue)]);
    return;
  }
  with_.sounds->PlayCue(state_.SoundCues[static_cast<size_t>(cue)]);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  QTimer::singleShot(0, this, [this] {
    for (const std::string& name : cuesBeforeShown_) {
      if (with_.sounds != nullptr) with_.sounds->PlayCue(name);
    }
    cuesBeforeShown_.clear();
  });
}

void MainWindow::PlayTimeCue(const char* name) {
  if (with_.timeSounds != nullptr) with_.timeSounds->PlayCue(name);
}

void MainWindow::Message(const QString& Value, ColorValue Color, int32_t Interval) {
  strip_->Message(Value, Color, Interval);
}

void MainWindow::MessageShow(const QString& Value, ColorValue Color) {
  strip_->MessageShow(Value, Color);
}

void MainWindow::MessageHide() {
  strip_->MessageHide();
}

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
  sNetStatus_->adjustSize();
}

void MainWindow::ShowRecords(const QString& gameRecord, const QString& personalRecord) {
  sLocal_->setText(gameRecord);
  sLocal_->adjustSize();
  sRecord_->setText(personalRecord);
  sRecord_->adjustSize();
}

QString MainWindow::Caption() const {
  return QString("%1 — (%2)").arg(kProgramTitle, QString::fromStdString(state_.CurrentUser));
}

void MainWindow::ShowCurrentUser() {
  setWindowTitle(Caption());
  sTitle_->setText(Caption());
  sTitle_->adjustSize();
  // Readers spell the dash and the brackets out: they hear the title and the pseudonym alone.
  const QString spoken =
      QString("%1, %2").arg(kProgramTitle, QString::fromStdString(state_.CurrentUser));
  setAccessibleName(spoken);
  sTitle_->setAccessibleName(spoken);
}

QString MainWindow::TaskText() const {
  return tTask_->toPlainText();
}

void MainWindow::ShowTask(const QString& text) {
  tTask_->SetTask(text);
}

void MainWindow::ShowTaskFont(const QFont& font) {
  tTask_->SetGameFont(font);
}

void MainWindow::ShowSubtitle(const QString& text, const QString& tip) {
  sSubtitle_->setText(text);
  sSubtitle_->setToolTip(tip);
  CentreSubtitle();
}

void MainWindow::CentreSubtitle() {
  sSubtitle_->adjustSize();
  sSubtitle_->move(table_->x() + (table_->width() - sSubtitle_->width()) / 2, Zoomed(71));
}

// --- The play's commands, lamps and clock
// ----------------------------------------------------------

void MainWindow::ShowPhase(PlayPhase phase) {
  if (phase == PlayPhase::kStarting) {
    // The focus waits on the start button for the stop button: were a button that is about to
    // be turned off to keep it, the focus would pass on to whatever comes next (the close
    // button) and a reader would announce that first.
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->window() == this) btnStart_->setFocus();
  }
  const bool dialogs = phase == PlayPhase::kFree || phase == PlayPhase::kEnding;
  for (LButton* button :
       {btnAbout_, btnUsers_, btnStats_, btnHelp_, bReset_, bDefinitionNext_, bDefinitionPred_}) {
    button->setEnabled(dialogs);
  }
  switch (phase) {
    case PlayPhase::kFree:
      // The focus moves before the button that has it is turned off, so that it never passes
      // through another control (a reader would announce each).
      btnStart_->setEnabled(true);
      btnStart_->setFocus();
      btnStop_->setEnabled(false);
      for (LButton* button : {btnPred_, btnNext_, btnGames_}) button->setEnabled(true);
      btnClose_->setToolTip("Закрыть");
      return;
    case PlayPhase::kStarting:
      for (LButton* button : {btnGames_, btnPred_, btnNext_}) button->setEnabled(false);
      btnClose_->setToolTip("Остановить игру");
      return;
    case PlayPhase::kCounting:
      btnStop_->setEnabled(true);
      btnStop_->setFocus();
      btnStart_->setEnabled(false);
      return;
    case PlayPhase::kEnding:
      btnClose_->setToolTip("Нет функции");
      return;
  }
}

void MainWindow::ShowLamps(const std::array<LampLook, 3>& lamps) {
  for (size_t i = 0; i < lamps_.size(); ++i) lamps_[i]->SetState(LampState(lamps[i]));
}

void MainWindow::ShowTimeRanges(const TimeRangeEnds& ends) {
  for (int r = 0; r < kTimeRangeCount; ++r) {
    timeline_->SetTime(static_cast<TimeRange>(r), ends[static_cast<size_t>(r)]);
  }
}

void MainWindow::StartClock() {
  timeline_->CountStart();
}

void MainWindow::StopClock() {
  timeline_->CountStop();
}

int64_t MainWindow::ClockHundredths() const {
  return timeline_->TimeElapsed();
}

void MainWindow::Announce(const QString& text) {
  announcer_->Say(text);
}

}  // namespace zunta
