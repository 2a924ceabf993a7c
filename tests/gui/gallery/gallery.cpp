// A window that shows every control in each of its states, and the players and statistics
// dialogs beside it on sample players, so that their looks can be judged by eye. Not installed
// and not a test.
//
//   zunta_gallery                  show the windows until closed
//   zunta_gallery --quit-after MS  close by itself after MS milliseconds (for screenshots)
//   zunta_gallery --save FILE      draw all windows into FILE (PNG) and quit
//   zunta_gallery --dialog NAME    show one of the program's dialogs instead: games, settings,
//   about
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "core/app/application_state.h"
#include "gui/app/settings_dialog.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/ct_lamp.h"
#include "gui/controls/l_button.h"
#include "gui/controls/mola.h"
#include "gui/controls/timeline.h"
#include "gui/game/games_dialog.h"
#include "gui/players/stats_dialog.h"
#include "gui/players/users_dialog.h"
#include "gui/ui/about_dialog.h"
#include "gui/ui/framed_dialog.h"
#include "gui/ui/program_fonts.h"
#include "sample_players.h"

namespace zunta {
namespace {

// Every picture of a control comes from the Gallery constructor, which places four sections at
// fixed pixel positions, one below the other. Time bars are driven to their states by
// SteppedTimeline, which runs the event loop through WaitUntil, so the QApplication must exist
// before a Gallery is made. The button table holds pictures grabbed from short-lived buttons by
// ButtonInLook, while tiles, lamps, time bars and one further button are live child widgets. main
// either shows that window with two dialogs fed by SamplePlayers, or takes the --dialog path,
// where ProgramDialog builds a single dialog over SampleState.
constexpr ColorValue kWindowColour = 14739692;  // the main window's back colour

// Runs the event loop until `done` holds or `ms` pass.
void WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  // `done` is tested before any event is handled, so a condition that already holds costs nothing.
  // A timeout is not reported: callers go on either way.
  while (!done() && timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

// The parent owns the label. It is sized once, to the text and font given here, so a caller that
// later sets a longer text has to call adjustSize itself, as the click counter does.
QLabel* Caption(QWidget* parent, const QString& text, QPoint at, bool heading = false) {
  auto* label = new QLabel(text, parent);
  label->setFont(ProgramFont("Tahoma", heading ? 9.75 : 8.25, heading));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, heading ? QColor(0, 0, 160) : QColor(64, 64, 64));
  label->setPalette(palette);
  label->move(at);
  label->adjustSize();
  return label;
}

// The main window's time bar, stepped by a clock of its own to `seconds` into a count.
class SteppedTimeline {
 public:
  // The bar belongs to `parent`, not to this object. now_ is declared after it but has its value
  // before this body runs, so the clock can be read as soon as it is set.
  SteppedTimeline(QWidget* parent, QPoint at) : timeline(new Timeline(parent)) {
    timeline->setGeometry(at.x(), at.y(), 608, 21);
    timeline->SetFont(ProgramFont("Tahoma", 8.25));
    // The lambda captures `this`, so the object must stay at one address for as long as the bar
    // may read its clock.
    timeline->SetClock([this] { return now_; });
    timeline->SetInterval(1);
  }

  // Counts to `seconds` and holds the bar there. Its clock stands still from then on, so every
  // further tick would read the same time and change nothing: the count is stopped, which keeps
  // the line and the time as they are, and the bar wakes nothing while it is looked at.
  void CountTo(double seconds) {
    timeline->CountStart();
    // The clock is moved only once the count has started, so that the whole jump falls inside the
    // count.
    WaitUntil([this] { return timeline->Started(); }, 2000);
    // Adding fractional seconds to a steady_clock time needs this explicit cast to the clock's
    // whole ticks.
    now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
    // The target is in hundredths of a second: 7.3 gives 730.5, cut to 730. Without the added
    // half, a product a hair below a whole number would lose one hundredth. The wait below is
    // bounded too, so a bar that never reports the target cannot hang the constructor.
    const int64_t target = static_cast<int64_t>(seconds * 100 + 0.5);
    WaitUntil([this, target] { return timeline->TimeElapsed() >= target; }, 2000);
    timeline->CountStop();
  }

  Timeline* timeline;

 private:
  // Read from the real clock once; after that only CountTo moves it.
  std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::now();
};

// A button of `set` brought into `look` by the input that leads there, then pictured.
QPixmap ButtonInLook(ButtonFaceSet* set, const QString& caption, int look, bool enabled) {
  // A window of its own, never put on the screen, so that showing it settles its layout before
  // the input that sets its face.
  LButton button;
  button.setAttribute(Qt::WA_DontShowOnScreen);
  if (set != nullptr) {
    button.SetFaces(LoadButtonFaces(*set));
  } else {
    // No faces means no size taken from them, so the button gets that of the normal faces, which
    // makes the rows comparable.
    button.resize(89, 31);
  }
  button.SetCaption(caption);
  button.show();
  // Must lie inside the smallest button pictured, the 21 × 21 one.
  const QPointF inside(5, 5);
  // A pressed button gets this move as well, then the press, the order in which a real pointer
  // would act.
  if (look >= LButton::kActive) {
    QMouseEvent move(QEvent::MouseMove, inside, button.mapToGlobal(inside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the face has changed by the time of the grab and no event
    // loop is needed.
    QApplication::sendEvent(&button, &move);
  }
  if (look == LButton::kPressed) {
    QMouseEvent press(QEvent::MouseButtonPress, inside, button.mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
  }
  // Done last because a disabled widget does not take mouse events.
  button.setEnabled(enabled);
  return button.grab();
}

QLabel* Picture(QWidget* parent, const QPixmap& pixmap, QPoint at) {
  auto* label = new QLabel(parent);
  label->setPixmap(pixmap);
  label->move(at);
  label->resize(pixmap.size());
  return label;
}

class Gallery : public QWidget {
 public:
  Gallery() {
    setWindowTitle("2008 Quarn ZUNTA: controls");
    setFont(ProgramFont("Tahoma", 9));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(kWindowColour));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(900, 900);
    // Runs the event loop before it returns, so events are already handled while the window is
    // unshown and the other sections do not exist yet.
    AddTimelines();
    AddTiles();
    AddButtons();
    AddLamps();
  }

 private:
  void AddTimelines() {
    Caption(this, "Timeline", {16, 10}, true);
    const char* const notes[] = {"new, idle", "counting: 7,30", "stopped by CountStop at 11,05",
                                 "expired at the time limit", "Time2 = 0: undrawn"};
    // The row number is also the index in timelines_. Row 0 is left as constructed, which is the
    // look its note names.
    for (int row = 0; row < 5; ++row) {
      const QPoint at(180, 36 + row * 30);
      Caption(this, notes[row], {16, at.y() + 3});
      timelines_[row] = std::make_unique<SteppedTimeline>(this, at);
    }
    auto* counting = timelines_[1].get();
    auto* stopped = timelines_[2].get();
    auto* expired = timelines_[3].get();
    auto* undrawn = timelines_[4].get();
    // Beside the counting bar of row 1, which starts at y 66 and ends at x 180 + 608 = 788.
    timeText_ = Caption(this, "0,00", {800, 69});
    // Connected before CountTo, since the changes of text come during the count.
    QObject::connect(counting->timeline, &Timeline::Change,
                     [this](const QString& text) { timeText_->setText(text); });
    // Each call blocks until its bar is there, at worst for two waits of 2 seconds. The bars have
    // separate clocks, so one count does not move another.
    counting->CountTo(7.3);
    stopped->CountTo(11.05);
    expired->CountTo(16);
    for (int r = 0; r < kTimeRangeCount; ++r) {
      // The cast relies on the TimeRange values running from 0 to kTimeRangeCount - 1 without
      // gaps.
      undrawn->timeline->SetTime(static_cast<TimeRange>(r), Currency());
    }
  }

  void AddTiles() {
    const int top = 196;
    Caption(this, "Mola", {16, top}, true);
    // Part tiles start 10 px wide and call SetAutoSize after their font and caption are set; the
    // others are given the width they are to have.
    auto addTile = [this](const QString& caption, QPoint at, int width) {
      auto* tile = new Mola(this, caption);
      tile->SetFont(ProgramFont("Tahoma", 11));
      tile->SetCaption(caption);
      tile->move(at);
      tile->resize(width, 10);
      return tile;
    };
    Caption(this, "new tile", {16, top + 30});
    addTile("Mola1", {120, top + 26}, 110);

    Caption(this, "part tiles", {16, top + 70});
    Mola* part = addTile(QString::fromUtf8("называется"), {120, top + 66}, 10);
    part->SetBackColor(15792124);
    part->SetAlignment(2);
    part->SetAutoSize();
    Caption(this, "plain", {120, top + 98});

    Mola* hovered = addTile(QString::fromUtf8("единица"), {260, top + 66}, 10);
    hovered->SetBackColor(15792124);
    hovered->SetAutoSize();
    hovered->Highlight(hovered->BorderColor());  // the hover frame, held for the picture
    Caption(this, "pointer over it", {260, top + 98});

    Mola* highlighted = addTile(QString::fromUtf8("измерения"), {400, top + 66}, 10);
    highlighted->SetBackColor(15792124);
    highlighted->SetAutoSize();
    highlighted->Highlight(3329330);  // green
    Caption(this, "Highlight(green)", {400, top + 98});

    Caption(this, "place tiles", {16, top + 130});
    for (int i = 0; i < 3; ++i) {
      Mola* place = addTile(QString::number(i + 1), {120, top + 126 + i * 36}, 335);
      place->SetBackColor(13686748);
      place->SetForeColor(6316128);
      place->SetAlignment(0);
      if (i == 1) place->Highlight(place->BorderColor());
    }
    Caption(this, "the second one under the pointer", {470, top + 168});
    Caption(this, "(2 px frame, caption inset by 2 × 2 px)", {470, top + 184});
  }

  void AddButtons() {
    const int top = 450;
    Caption(this, "LButton", {16, top}, true);
    const char* const columns[] = {"inactive", "active", "pressed", "disabled"};
    for (int c = 0; c < 4; ++c) Caption(this, columns[c], {180 + c * 120, top + 6});
    struct Row {
      const char* name;
      // When false, the button is made without faces and `set` is not used.
      bool faces;
      ButtonFaceSet set;
      const char* caption;
    };
    const Row rows[] = {
        {"normal 89 × 31", true, ButtonFaceSet::Normal, "Старт"},
        {"wide 101 × 31", true, ButtonFaceSet::Wide, "Статистика"},
        {"small 38 × 31", true, ButtonFaceSet::Previous, ""},
        {"", true, ButtonFaceSet::Next, ""},
        {"compact 81 × 21", true, ButtonFaceSet::Compact, "Настройки"},
        {"tiny 35 × 21", true, ButtonFaceSet::Tiny, "..."},
        {"close 21 × 21", true, ButtonFaceSet::Close, ""},
        {"no faces: own look", false, ButtonFaceSet::Normal, "Сброс"},
    };
    int y = top + 28;
    for (const Row& row : rows) {
      Caption(this, QString::fromUtf8(row.name), {16, y + 6});
      // A copy, because ButtonInLook takes a pointer to a non-const set, with null standing for no
      // faces.
      ButtonFaceSet set = row.set;
      int height = 0;
      for (int c = 0; c < 4; ++c) {
        // Columns 0 to 2 are passed on as the look itself, so their order must match LButton's
        // constants. The fourth is the inactive look with the button disabled.
        const int look = c == 3 ? LButton::kInactive : c;
        const QPixmap picture =
            ButtonInLook(row.faces ? &set : nullptr, QString::fromUtf8(row.caption), look, c != 3);
        Picture(this, picture, {180 + c * 120, y});
        height = picture.height();
      }
      // Rows follow the height of their pictures: a 31 px row moves y by 39, a 21 px row by 29.
      // The lamps start at a fixed 790, so added rows must still end above that.
      y += height + 8;
    }
    Caption(this, "live:", {680, top + 34});
    auto* live = new LButton(this);
    live->SetFaces(LoadButtonFaces(ButtonFaceSet::Wide));
    live->SetCaption(QString::fromUtf8("Нажми"));
    live->move(720, top + 28);
    clicks_ = Caption(this, "clicks: 0", {720, top + 66});
    QObject::connect(live, &LButton::Click, [this] {
      ++clickCount_;
      clicks_->setText(QStringLiteral("clicks: %1").arg(clickCount_));
      // The text grows, for instance from 9 to 10 clicks, and the label would otherwise keep its
      // old width.
      clicks_->adjustSize();
    });
  }

  void AddLamps() {
    const int top = 790;
    Caption(this, "CTLamp", {16, top}, true);
    const char* const names[] = {"0 off", "1 on", "2 used", "3 failed", "5 (kept as 2)"};
    for (int i = 0; i < 5; ++i) {
      auto* lamp = new CTLamp(this);
      lamp->setToolTip(QString::fromUtf8("Попытка %1").arg(i + 1));
      lamp->SetPictureFailed(LoadLampPicture(LampPicture::Failed));
      lamp->SetPictureOff(LoadLampPicture(LampPicture::Off));
      lamp->SetPictureOn(LoadLampPicture(LampPicture::On));
      lamp->SetPictureUsed(LoadLampPicture(LampPicture::Used));
      lamp->move(180 + i * 110, top + 28);
      // The fifth lamp needs state 2 first: only then does the following 5 show whether the
      // earlier state is kept. The other lamps take their index as state.
      if (i == 4) lamp->SetState(2);
      lamp->SetState(i == 4 ? 5 : i);
      Caption(this, names[i], {180 + i * 110, top + 64});
      // The label was sized at 8.25 points before it gets the 7 point font, so the text has room
      // to spare.
      Caption(this, lamp->ShownToolTip(), {180 + i * 110, top + 80})
          ->setFont(ProgramFont("Tahoma", 7));
    }
    Caption(this, "pointer", {760, top + 6});
    QPixmap hand = HandCursor().pixmap();
    Picture(this, hand, {770, top + 28});
    // Fast transformation doubles each pixel without smoothing, so the cursor's single pixels can
    // be seen.
    Picture(this, hand.scaled(hand.size() * 2, Qt::KeepAspectRatio, Qt::FastTransformation),
            {810, top + 14});
  }

  // Held by pointer so that each object stays at the address its clock has captured.
  std::unique_ptr<SteppedTimeline> timelines_[5];
  QLabel* timeText_ = nullptr;
  QLabel* clicks_ = nullptr;
  int clickCount_ = 0;
};

// A state with a small library, a current game and the switches as a first start leaves them.
std::unique_ptr<ApplicationState> SampleState() {
  auto state = std::make_unique<ApplicationState>();
  // An empty entry takes index 0, so games count from 1 and the current index 3 below is the
  // history game, to which the author and consultant belong.
  state->GameFolders.emplace_back();
  for (const char* name : {"Геометрия: 7 класс", "Физика: механика", "История: Древний мир",
                           "Биология: клетка и ткани", "English tenses", "Литература: термины"}) {
    state->GameFolders.push_back({"/Data/" + std::string(name), name, name});
  }
  state->CurrentGameIndex = 3;
  state->Game.SetAuthor("И. Петрова, учитель истории");
  state->Game.SetConsulting("А. Козлов, кандидат исторических наук");
  LoadSettingsTable(state->SoundCaptions, state->SoundKeys);
  state->SoundSwitches = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  state->NetFolder = "/mnt/school/zunta/";
  return state;
}

// Returns null for an unknown name. The dialog is built on a reference to `state`, which has to
// outlive it.
std::unique_ptr<FramedDialog> ProgramDialog(const QString& name, ApplicationState& state) {
  if (name == "games") {
    auto dialog = std::make_unique<GamesDialog>(state, nullptr);
    // The list must be filled before FindGame can select the current game in it.
    dialog->GetGames();
    dialog->FindGame(state.GameFolders[static_cast<size_t>(state.CurrentGameIndex)].Subtitle);
    return dialog;
  }
  if (name == "settings") return std::make_unique<SettingsDialog>(state, nullptr);
  if (name == "about") return std::make_unique<AboutDialog>(state, nullptr);
  return nullptr;
}

}  // namespace
}  // namespace zunta

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zunta::LoadProgramFonts();
  QString saveTo;
  QString dialogName;
  int quitAfter = 0;
  const QStringList args = app.arguments();
  // Stops one short of the end, so args[i + 1] exists: a lone --save gives two arguments, 2 < 2
  // fails and the option is ignored. A delay that is not a number becomes 0, which sets no timer.
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--save") saveTo = args[i + 1];
    if (args[i] == "--quit-after") quitAfter = args[i + 1].toInt();
    if (args[i] == "--dialog") dialogName = args[i + 1];
  }
  if (!dialogName.isEmpty()) {
    // Declared before the dialog, so it is destroyed after it.
    auto state = zunta::SampleState();
    auto dialog = zunta::ProgramDialog(dialogName, *state);
    // Exit code 2 stands for an unknown dialog name; 1 is used below for a picture that could not
    // be saved.
    if (dialog == nullptr) return 2;
    dialog->move(40, 40);
    if (quitAfter > 0) QTimer::singleShot(quitAfter, &app, &QApplication::quit);
    dialog->show();
    return app.exec();
  }

  zunta::Gallery gallery;
  gallery.move(0, 0);
  gallery.show();
  // Declared before both dialogs, which share its state and must be gone before it is.
  zunta::SamplePlayers players;
  zunta::UsersDialog dialog(players.State());
  dialog.move(gallery.width() + 20, 40);
  dialog.setModal(false);  // the gallery stays usable beside it
  dialog.show();
  zunta::StatsDialog stats(players.State());
  stats.move(dialog.x(), dialog.y() + dialog.height() + 20);
  stats.setModal(false);
  stats.show();
  // The condition never holds, so this handles events for the full 200 ms and lets the windows
  // settle before they are grabbed.
  zunta::WaitUntil([] { return false; }, 200);

  if (!saveTo.isEmpty()) {
    const QPixmap left = gallery.grab();
    const QPixmap right = dialog.grab();
    const QPixmap below = stats.grab();
    const int rightWidth = std::max(right.width(), below.width());
    // Repeats the arrangement on the screen: with a gallery 900 px wide the dialogs start at x 920
    // and y 40, one above the other with 20 px between. The height is that of the taller side.
    QPixmap all(left.width() + 20 + rightWidth,
                std::max(left.height(), 40 + right.height() + 20 + below.height()));
    // A new pixmap has undefined content, so the gaps between the windows need a fill.
    all.fill(QColor(60, 70, 90));
    QPainter painter(&all);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 20, 40, right);
    painter.drawPixmap(left.width() + 20, 40 + right.height() + 20, below);
    // The painter has to let go of the pixmap before it is saved.
    painter.end();
    // No format is passed, so Qt picks it by the file name's suffix; an unknown suffix makes the
    // save fail.
    return all.save(saveTo) ? 0 : 1;
  }
  if (quitAfter > 0) QTimer::singleShot(quitAfter, &app, &QApplication::quit);
  return app.exec();
}
