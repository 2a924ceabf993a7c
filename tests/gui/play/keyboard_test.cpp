// The main window played without a mouse: Tab through the controls, a free arrangement and a play
// by keys alone, reaching the verdicts and stored results of the mouse; and the names a screen
// reader meets on every kind of control.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "../controls/reader_events.h"
#include "gui/play/live_status.h"
#include "gui/ui/announcer.h"
#include "main_window_fixture.h"

namespace zunta {
namespace {

using testing::DescriptionOf;
using testing::kGameId;
using testing::kWait;
using testing::MainWindowTest;
using testing::NameOf;
using testing::RoleOf;
using testing::SendMouse;

class KeyboardTest : public MainWindowTest {
 protected:
  // Opens the window as the active one, so that keys go where the focus is, and records what the
  // window says to a screen reader.
  void OpenActive(const std::vector<testing::TestGame>& games) {
    Open(games);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QObject::connect(window->Status(), &LiveStatus::Announced,
                     [this](const QString& text) { heard.push_back(text.toStdString()); });
  }

  static QWidget* Focused() { return QApplication::focusWidget(); }

  // A key pressed and released where the focus is, as the keyboard delivers it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* to = Focused() != nullptr ? Focused() : window.get();
    QTest::keyClick(to, key, modifiers);
  }

  // Presses Tab until `target` has the focus; false when a whole round passes without.
  bool TabTo(const QWidget* target) {
    for (int i = 0; i < 40 && Focused() != target; ++i) Key(Qt::Key_Tab);
    return Focused() == target;
  }

  // The focus through `presses` presses of Tab (or Shift+Tab).
  std::vector<QWidget*> TabRound(int presses, bool back = false) {
    std::vector<QWidget*> visited;
    for (int i = 0; i < presses; ++i) {
      Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
      visited.push_back(Focused());
    }
    return visited;
  }

  // Picks the focused tile up, moves the marker `downs` times down (or up, when negative) and
  // drops it with `drop`.
  void Carry(int downs, Qt::Key drop = Qt::Key_Space) {
    Key(Qt::Key_Space);
    for (int i = 0; i < std::abs(downs); ++i) Key(downs > 0 ? Qt::Key_Down : Qt::Key_Up);
    Key(drop);
  }

  // The row of the table's left column that `tile` stands in, 1 at the top.
  int RowOf(const Mola* tile) const {
    return (tile->y() - GameTable::kFirstRowTop) / window->Table()->RowPitch() + 1;
  }

  // The rows of the layout on the table, read before any tile has moved: the shown part tiles
  // from the top. A digit counts these rows, whichever rows of the column they stand in.
  std::vector<Mola*> LayoutRows() const {
    std::vector<Mola*> tiles;
    GameTable* table = window->Table();
    for (int32_t i = 1; i <= table->PartCount(); ++i) tiles.push_back(table->PartTile(i));
    std::sort(tiles.begin(), tiles.end(), [](Mola* a, Mola* b) { return a->y() < b->y(); });
    return tiles;
  }
  static int RowIn(const std::vector<Mola*>& rows, const Mola* tile) {
    return static_cast<int>(std::find(rows.begin(), rows.end(), tile) - rows.begin()) + 1;
  }

  std::vector<std::string> heard;
};

// Tab and Shift+Tab go round the window's controls with the part tiles among them in reading
// order; a focused tile shows its frame; disabled buttons are passed over; a click on a tile does
// not take the focus.
TEST_F(KeyboardTest, TabGoesRoundTheControlsWithTheTilesInReadingOrder) {
  OpenActive({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  GameTable* table = window->Table();
  ASSERT_TRUE(TabTo(window->CloseButton()));
  // About, close, settings, three tiles, reset, two arrows, start, (stop is off), previous
  // game, game list, next game, players, statistics, help: 16, then round again.
  const std::vector<QWidget*> round = TabRound(16);
  EXPECT_EQ(round.back(), window->CloseButton());
  std::vector<QWidget*> tiles(round.begin() + 1, round.begin() + 4);
  std::vector<QWidget*> byRows = {table->PartTile(1), table->PartTile(2), table->PartTile(3)};
  std::sort(byRows.begin(), byRows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  EXPECT_EQ(tiles, byRows);
  EXPECT_EQ(round[4], window->ResetButton());
  EXPECT_EQ(round[7], window->StartButton());
  EXPECT_EQ(std::count(round.begin(), round.end(), window->StopButton()), 0);
  for (QWidget* tile : tiles) {
    ASSERT_TRUE(TabTo(tile));
    EXPECT_TRUE(static_cast<Mola*>(tile)->FrameVisible());
  }
  // Back from the close button: the same round the other way.
  ASSERT_TRUE(TabTo(window->CloseButton()));
  std::vector<QWidget*> reversed(round.rbegin() + 1, round.rend());
  reversed.push_back(window->CloseButton());
  EXPECT_EQ(TabRound(16, true), reversed);

  ASSERT_TRUE(TabTo(window->StartButton()));
  SendMouse(*table->PartTile(2), QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*table->PartTile(2), QEvent::MouseButtonRelease, {4, 4}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Focused(), window->StartButton());

  // During a play the tiles are reached between the buttons that are still on.
  StartPlay();
  const std::vector<QWidget*> playing = TabRound(5);
  for (QWidget* off : {static_cast<QWidget*>(window->StartButton()),
                       static_cast<QWidget*>(window->ResetButton())}) {
    EXPECT_EQ(std::count(playing.begin(), playing.end(), off), 0);
  }
  EXPECT_EQ(std::count_if(playing.begin(), playing.end(),
                          [table](QWidget* w) { return table->PartIndexOf(w) != 0; }),
            3);
}

// A whole definition laid out by keys alone: each tile picked up with Space (its frame in the
// highlight colour), the marker moved with the arrows, the tile dropped with Space or Enter onto
// the marked place with the sound of a snap; the last drop gives the verdict, and nothing is
// scored. Every step is said.
TEST_F(KeyboardTest, FreeArrangementByKeysEndsInTheVerdict) {
  OpenActive({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  GameTable* table = window->Table();
  for (int32_t part = 1; part <= 3; ++part) {
    SCOPED_TRACE(part);
    Mola* tile = table->PartTile(part);
    ASSERT_TRUE(TabTo(tile));
    Key(Qt::Key_Space);
    EXPECT_EQ(table->LiftedTile(), part);
    EXPECT_EQ(tile->BorderColor(), table->HighlightColor());
    EXPECT_TRUE(tile->FrameVisible());
    // The marker goes down over the places above, taken by then, to this part's own.
    for (int32_t i = 0; i < part; ++i) Key(Qt::Key_Down);
    EXPECT_EQ(table->MarkedPlace(), part);
    EXPECT_TRUE(table->PlaceTile(part)->HighlightLocked());
    Key(part == 2 ? Qt::Key_Return : Qt::Key_Space);
    EXPECT_FALSE(table->Lifted());
    EXPECT_EQ(tile->pos(), table->PlaceTile(part)->pos());
    EXPECT_FALSE(table->PlaceTile(part)->HighlightLocked());
    EXPECT_EQ(table->Arrangement().PlaceOf(part), part);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "взята, a", "над местом 1 из 3", "положена на место 1", "взята, b",
                       "над местом 1 из 3, на нём a", "над местом 2 из 3", "положена на место 2",
                       "взята, c", "над местом 1 из 3, на нём a", "над местом 2 из 3, на нём b",
                       "над местом 3 из 3", "положена на место 3"}));
  EXPECT_EQ(window->Strip()->Text(), "Верно");
  EXPECT_EQ(window->Strip()->Color(), kColorRight);
  EXPECT_FALSE(window->Strip()->TimerRunning());
  EXPECT_EQ(sounds.Count("INSERT"), 3);
  EXPECT_EQ(NameOf(table->PlaceTile(2)), "Место 2 из 3, занято");
  EXPECT_EQ(NameOf(table->PartTile(2)), "b, на месте 2");
  EXPECT_EQ(window->State(), PlayState::Idle);
  EXPECT_FALSE(StoredFor("Кира", kGameId).found);
}

// A wrong arrangement says "Неправильно"; picking a placed tile up frees its place (the sound of
// a tile leaving) and withdraws the verdict; Esc puts it back onto its place, gives the verdict
// again and leaves the window open; the next Esc, with nothing lifted, closes it.
TEST_F(KeyboardTest, EscPutsALiftedTileBackAndOnlyThen) {
  OpenActive({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  GameTable* table = window->Table();
  ASSERT_TRUE(TabTo(table->PartTile(2)));
  Carry(1);  // onto place 1
  ASSERT_TRUE(TabTo(table->PartTile(1)));
  Carry(-2, Qt::Key_Enter);  // from the bottom: place 3, then place 2
  ASSERT_TRUE(TabTo(table->PartTile(3)));
  Carry(3);  // the one place left, past the two taken
  EXPECT_EQ(table->Arrangement().PlaceOf(1), 2);
  EXPECT_EQ(table->Arrangement().PlaceOf(3), 3);
  EXPECT_EQ(window->Strip()->Text(), "Неправильно");
  EXPECT_EQ(window->Strip()->Color(), kColorWrong);

  heard.clear();
  Key(Qt::Key_Space);
  EXPECT_FALSE(window->Strip()->isVisible());
  EXPECT_FALSE(table->Arrangement().Taken(3));
  EXPECT_EQ(sounds.Count("REMOVE"), 1);
  EXPECT_EQ(NameOf(table->PlaceTile(3)), "Место 3 из 3");
  Key(Qt::Key_Up);
  Key(Qt::Key_Escape);
  EXPECT_EQ(heard, (std::vector<std::string>{"взята, c", "над местом 3 из 3", "возвращена"}));
  EXPECT_EQ(table->PartTile(3)->pos(), table->PlaceTile(3)->pos());
  EXPECT_TRUE(table->Arrangement().Taken(3));
  EXPECT_EQ(sounds.Count("INSERT"), 4);
  EXPECT_EQ(window->State(), PlayState::Idle);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Strip()->Text(), "Неправильно");
  EXPECT_TRUE(window->Strip()->isVisible());

  Key(Qt::Key_Escape);
  EXPECT_EQ(window->State(), PlayState::Closing);
}

// With every place taken and the arrangement wrong, keys alone mend it: a tile dropped on a taken
// place swaps with the tile lying there, which goes onto the place the dropped one left, with the
// sound of a snap; the verdict follows each drop, and the tiles' names say where they lie.
TEST_F(KeyboardTest, ADropOnATakenPlaceSwaps) {
  OpenActive({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  GameTable* table = window->Table();
  // Tiles 1, 2, 3 onto places 2, 3, 1: every place taken, all wrong.
  for (const auto& [part, place] : std::vector<std::pair<int32_t, int>>{{1, 2}, {2, 3}, {3, 1}}) {
    ASSERT_TRUE(TabTo(table->PartTile(part)));
    Carry(place);
    ASSERT_EQ(table->Arrangement().PlaceOf(part), place);
  }
  EXPECT_EQ(window->Strip()->Text(), "Неправильно");

  heard.clear();
  const int inserts = sounds.Count("INSERT");
  ASSERT_TRUE(TabTo(table->PartTile(1)));
  Carry(1);  // tile 1 from place 2 onto place 1, where tile 3 lies
  EXPECT_EQ(table->Arrangement().PlaceOf(1), 1);
  EXPECT_EQ(table->Arrangement().PlaceOf(3), 2);
  EXPECT_EQ(table->PartTile(3)->pos(), table->PlaceTile(2)->pos());
  EXPECT_EQ(table->PartTile(1)->pos(), table->PlaceTile(1)->pos());
  EXPECT_EQ(NameOf(table->PartTile(3)), "c, на месте 2");
  EXPECT_EQ(window->Strip()->Text(), "Неправильно");
  EXPECT_TRUE(window->Strip()->isVisible());

  ASSERT_TRUE(TabTo(table->PartTile(2)));
  Carry(-2);  // tile 2 from place 3, up from the bottom to place 2, where tile 3 lies now
  EXPECT_EQ(heard, (std::vector<std::string>{"взята, a", "над местом 1 из 3, на нём c",
                                             "положена на место 1, c на месте 2", "взята, b",
                                             "над местом 3 из 3", "над местом 2 из 3, на нём c",
                                             "положена на место 2, c на месте 3"}));
  for (int32_t part = 1; part <= 3; ++part) {
    SCOPED_TRACE(part);
    EXPECT_EQ(table->Arrangement().PlaceOf(part), part);
    EXPECT_EQ(table->PartTile(part)->pos(), table->PlaceTile(part)->pos());
  }
  EXPECT_EQ(sounds.Count("INSERT"), inserts + 2);
  EXPECT_EQ(window->Strip()->Text(), "Верно");
  EXPECT_EQ(window->State(), PlayState::Idle);
}

// Whatever takes the focus or the tiles from a lifted tile puts it back where it stood: Tab,
// Shift+Tab, a mouse press on another tile; a shuffle lays every tile out afresh.
TEST_F(KeyboardTest, LeavingALiftedTilePutsItBack) {
  OpenActive({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  GameTable* table = window->Table();
  struct Case {
    const char* what;
    std::function<void()> leave;
    bool said;
  };
  const std::vector<Case> cases = {
      {"Tab", [this] { Key(Qt::Key_Tab); }, true},
      {"Shift+Tab", [this] { Key(Qt::Key_Backtab, Qt::ShiftModifier); }, true},
      {"a press on another tile",
       [table] {
         SendMouse(*table->PartTile(2), QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton,
                   Qt::LeftButton);
         SendMouse(*table->PartTile(2), QEvent::MouseButtonRelease, {4, 4}, Qt::LeftButton,
                   Qt::NoButton);
       },
       true},
      {"the reset button", [this] { QTest::mouseClick(window->ResetButton(), Qt::LeftButton); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mola* tile = table->PartTile(1);
    ASSERT_TRUE(TabTo(tile));
    const QPoint before = tile->pos();
    Key(Qt::Key_Space);
    Key(Qt::Key_Down);
    ASSERT_TRUE(table->Lifted());
    heard.clear();
    c.leave();
    EXPECT_FALSE(table->Lifted());
    EXPECT_FALSE(table->Arrangement().Snapped(1));
    EXPECT_FALSE(table->PlaceTile(1)->HighlightLocked());
    EXPECT_FALSE(tile->HighlightLocked());
    if (c.said) {
      EXPECT_EQ(tile->pos(), before);
      EXPECT_EQ(heard, (std::vector<std::string>{"возвращена"}));
    }
  }
}

// A play by keys alone: the focused tile is chosen with Space or Enter exactly as by a press; the
// won play is stored and reported as with the mouse.
TEST_F(KeyboardTest, PlayBySpaceAndEnter) {
  OpenActive({{"Игра", kGameId, {"a\r\nb", "c\r\nd\r\ne"}}});
  StartPlay();
  ElapseSeconds(0.5);
  int presses = 0;
  for (int definition = 0; definition < 2; ++definition) {
    const std::vector<std::string> parts = window->Table()->Parts();
    for (const std::string& part : parts) {
      SCOPED_TRACE(part);
      ASSERT_TRUE(TabTo(TileShowing(part)));
      Key(presses++ % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
    }
    if (definition == 0) {
      EXPECT_EQ(window->Strip()->Text(), "Верно");
    }
  }
  EXPECT_EQ(window->State(), PlayState::Waiting);
  EXPECT_EQ(window->Strip()->Text(), "Игра закончена: Вы выиграли");
  const auto stat = StoredFor("Кира", kGameId);
  EXPECT_TRUE(stat.found);
  EXPECT_EQ(stat.best, 50);
  EXPECT_EQ(stat.grade, 6);
}

// The digit keys choose the tile in that row of the layout, after a longer definition as after a
// shorter one. A row left empty by a placed tile, or past the last, chooses nothing; a wrong row
// costs a try; the play still wins and is stored. Digits do nothing outside a play.
TEST_F(KeyboardTest, PlayByDigits) {
  OpenActive({{"Игра", kGameId, {"a\r\nb\r\nc\r\nd", "e\r\nf", "g", "h"}}});
  const QPoint restingAt = window->Table()->PartTile(1)->pos();
  Key(Qt::Key_1);
  EXPECT_EQ(window->Table()->PartTile(1)->pos(), restingAt);
  EXPECT_EQ(window->State(), PlayState::Idle);

  StartPlay();
  Key(Qt::Key_9);
  EXPECT_EQ(window->State(), PlayState::FirstTry);
  EXPECT_EQ(window->NextPart(), 1);
  std::vector<Mola*> rows = LayoutRows();
  const std::vector<std::string> first = window->Table()->Parts();
  Key(static_cast<Qt::Key>(Qt::Key_0 + RowIn(rows, TileShowing(first.back()))));
  if (first.size() > 1) {
    EXPECT_EQ(window->State(), PlayState::SecondTry);
    EXPECT_EQ(window->Strip()->Text(), "Неправильно: Вторая попытка");
    EXPECT_EQ(window->Lamp(0)->State(), CTLamp::kUsed);
  }

  for (int definition = 0; definition < 5 && IsPlaying(window->State()); ++definition) {
    rows = LayoutRows();
    const std::vector<std::string> parts = window->Table()->Parts();
    for (size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(parts[i]);
      Mola* tile = TileShowing(parts[i]);
      ASSERT_NE(tile, nullptr);
      const int row = RowIn(rows, tile);
      const PlayState before = window->State();
      Key(static_cast<Qt::Key>(Qt::Key_0 + row));
      if (i + 1 < parts.size()) {
        EXPECT_EQ(window->NextPart(), static_cast<int32_t>(i) + 2);
        // The chosen tile has gone to its place: its row is empty now.
        Key(static_cast<Qt::Key>(Qt::Key_0 + row));
        EXPECT_EQ(window->NextPart(), static_cast<int32_t>(i) + 2);
        EXPECT_EQ(window->State(), before);
      }
    }
  }
  EXPECT_EQ(window->Strip()->Text(), "Игра закончена: Вы выиграли");
  EXPECT_TRUE(StoredFor("Кира", kGameId).found);
}

// What the window says aloud besides the play's own texts: each keyboard step on the table with
// the verdict after the last drop, Page Down and Up with the game that comes or the end of the
// list, T with the time and tries; and F5 from a button the play turns off sends the focus to the
// start button, never on to the close button, and then to the stop button.
TEST_F(KeyboardTest, TheWindowSaysWhereThePupilIs) {
  OpenActive({{"Первая", kGameId, {"a"}}, {"Вторая", "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", {"b"}}});
  std::vector<QString> said;
  std::vector<QWidget*> focused;
  // Ends the connections below with the test, before what they write to.
  QObject listening;
  QObject::connect(window->Voice(), &Announcer::Said, &listening,
                   [&said](const QString& text) { said.push_back(text); });
  // Each key waits for what it says, as a pupil listens before the next.
  const auto saysAfter = [&](Qt::Key key, const QString& text) {
    const size_t before = said.size();
    Key(key);
    ZUNTA_WAIT_UNTIL(said.size() > before, kWait);
    EXPECT_EQ(said.back(), text);
  };
  saysAfter(Qt::Key_PageUp, "это первая игра");
  saysAfter(Qt::Key_PageDown, "Вторая");
  saysAfter(Qt::Key_PageDown, "это последняя игра");
  saysAfter(Qt::Key_PageUp, "Первая");
  saysAfter(Qt::Key_T, "игра не идёт");
  ASSERT_TRUE(TabTo(window->Table()->PartTile(1)));
  saysAfter(Qt::Key_Space, "взята, a");
  saysAfter(Qt::Key_Down, "над местом 1 из 1");
  saysAfter(Qt::Key_Space, "положена на место 1. Верно");

  QWidget* users = nullptr;
  for (LButton* button : window->findChildren<LButton*>()) {
    if (button->Caption() == "Псевдоним") users = button;
  }
  ASSERT_TRUE(TabTo(users));
  QObject::connect(qApp, &QApplication::focusChanged, &listening,
                   [&focused](QWidget*, QWidget* now) { focused.push_back(now); });
  StartPlay();
  EXPECT_EQ(focused, (std::vector<QWidget*>{window->StartButton(), window->StopButton()}));
  ElapseSeconds(1.5);
  // The first range has passed by then, and is said before T is pressed.
  ZUNTA_WAIT_UNTIL(!said.empty() && said.back().endsWith("время на шестёрку вышло") &&
                       !window->Voice()->Pending(),
                   kWait);
  saysAfter(Qt::Key_T, "прошло 1 секунда, осталось 3 попытки");
}

// A Space held on the last tile through the end of a play does not, when let go on the start
// button that has the focus by then, start the next play.
TEST_F(KeyboardTest, SpaceHeldThroughTheEndStartsNothing) {
  OpenActive({{"Игра", kGameId, {"a"}}});
  StartPlay();
  ASSERT_TRUE(TabTo(TileShowing("a")));
  QTest::keyPress(Focused(), Qt::Key_Space);
  EXPECT_EQ(window->State(), PlayState::Waiting);
  ZUNTA_WAIT_EQ(window->State(), PlayState::Idle, kWait);
  ASSERT_EQ(Focused(), window->StartButton());
  QTest::keyRelease(Focused(), Qt::Key_Space);
  EXPECT_EQ(window->State(), PlayState::Idle);
  // The next Space is the button's own again.
  Key(Qt::Key_Space);
  EXPECT_EQ(window->State(), PlayState::Waiting);
}

// A screen reader meets every kind of control with a role and a name: part tiles and places,
// image buttons by caption or tooltip, the lamps and the time bar with their state, the message
// strip, the record lines, the live status; names follow what changes.
TEST_F(KeyboardTest, EveryControlHasARoleAndAName) {
  OpenActive({{"Игра", kGameId, {"a\r\nb"}}});
  GameTable* table = window->Table();
  const auto label = [this](const QString& text) -> QObject* {
    for (QLabel* l : window->findChildren<QLabel*>()) {
      if (l->text() == text) return l;
    }
    return nullptr;
  };
  const auto captioned = [this](const QString& caption) -> QObject* {
    for (LButton* b : window->findChildren<LButton*>()) {
      if (b->Caption() == caption) return b;
    }
    return nullptr;
  };
  struct Case {
    const char* what;
    QObject* object;
    QAccessible::Role role;
    QString name;
    QString description;
  };
  const std::vector<Case> cases = {
      {"window", window.get(), QAccessible::Window, "2008 Quarn ZUNTA, Кира", ""},
      {"part tile", table->PartTile(1), QAccessible::Button, "a, не на месте", "Часть определения"},
      {"place", table->PlaceTile(2), QAccessible::Section, "Место 2 из 2",
       "Место для части определения"},
      {"captioned button", window->StartButton(), QAccessible::Button, "Старт",
       "Начните игру с нажатия этой кнопки"},
      {"button without caption", window->CloseButton(), QAccessible::Button, "Закрыть", ""},
      {"button with dots", captioned("..."), QAccessible::Button, "О программе", ""},
      {"lamp", window->Lamp(1), QAccessible::Graphic, "Попытка 2", "Попытка 2"},
      {"time bar", window->TimeBar(), QAccessible::ProgressBar, "Индикатор расхода времени",
       "Прошло 0,00 с, участок 1 из 5"},
      {"message strip", window->Strip(), QAccessible::AlertMessage, "", ""},
      {"live status", window->Status(), QAccessible::StatusBar, "", ""},
      {"game record", label("Рекорд игры: нет"), QAccessible::StaticText, "Рекорд игры: нет", ""},
      {"personal record", label("Личный рекорд: нет"), QAccessible::StaticText,
       "Личный рекорд: нет", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.object, nullptr);
    EXPECT_EQ(RoleOf(c.object), c.role);
    EXPECT_EQ(NameOf(c.object), c.name);
    EXPECT_EQ(DescriptionOf(c.object), c.description);
  }

  ASSERT_TRUE(TabTo(table->PartTile(2)));
  Carry(1);
  EXPECT_EQ(NameOf(table->PlaceTile(1)), "Место 1 из 2, занято");
  EXPECT_EQ(NameOf(table->PartTile(2)), "b, на месте 1");
  EXPECT_EQ(NameOf(window->Status()), "положена на место 1");

  StartPlay();
  EXPECT_EQ(NameOf(window->Lamp(0)), "Попытка 1, Активна");
  // The close button keeps its name; what it does now is its description.
  EXPECT_EQ(NameOf(window->CloseButton()), "Закрыть");
  EXPECT_EQ(DescriptionOf(window->CloseButton()), "Остановить игру");
  ElapseSeconds(1.2);  // past the first range, which ends at 1 s
  ZUNTA_WAIT_EQ(window->Grade(), 5, kWait);
  EXPECT_EQ(DescriptionOf(window->TimeBar()), "Прошло 1,20 с, участок 2 из 5");
  Mola* due = TileShowing(window->Table()->Parts()[0]);
  ASSERT_TRUE(TabTo(due));
  Key(Qt::Key_Space);
  EXPECT_EQ(NameOf(table->PlaceTile(1)), "Место 1 из 2, занято");
  EXPECT_EQ(NameOf(due), "a, на месте 1");
  EXPECT_EQ(NameOf(TileShowing(window->Table()->Parts()[1])), "b, не на месте");
  window->Message("Проверка", kColorRight, 0);
  EXPECT_EQ(NameOf(window->Strip()), "Проверка");
}

}  // namespace
}  // namespace zunta
