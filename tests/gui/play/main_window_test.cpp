#include <gtest/gtest.h>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/play/help_window.h"
#include "main_window_fixture.h"

namespace zunta {
namespace {

using testing::kGameId;
using testing::kWait;
using testing::MainWindowTest;
using testing::SendMouse;
using testing::TestGame;

// Three parts give three part tiles in the left column, in some order, and three numbered places
// at (285, 22), (285, 22 + RowPitch), (285, 22 + 2 × RowPitch), all in the game's font and as high
// as it makes them; the task box shows it in full.
TEST_F(MainWindowTest, LaysOutADefinition) {
  Open({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  GameTable* table = window->Table();
  ASSERT_EQ(table->PartCount(), 3);
  const int pitch = table->RowPitch();
  std::vector<int> rows;
  for (int32_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    Mola* place = table->PlaceTile(i);
    EXPECT_EQ(place->pos(), QPoint(285, 22 + (i - 1) * pitch));
    EXPECT_EQ(place->width(), 335);
    EXPECT_EQ(place->Caption(), QString::number(i));
    EXPECT_FALSE(place->Active());
    Mola* part = table->PartTile(i);
    EXPECT_EQ(part->Caption().toStdString(), std::string(1, static_cast<char>('a' + i - 1)));
    EXPECT_EQ(part->x(), 22);
    EXPECT_TRUE(part->Active());
    for (const Mola* tile : {place, part}) {
      EXPECT_EQ(tile->Font().family(), "Times New Roman");
      EXPECT_EQ(tile->height(), QFontMetrics(tile->Font()).height() + 8);
    }
    EXPECT_EQ(part->Font(), place->Font());
    rows.push_back((part->y() - 22) / pitch);
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(window->TaskText(), "a b c");
  EXPECT_EQ(window->SubtitleText(), "Игра");
  EXPECT_EQ(window->TitleText(), "2008 Quarn ZUNTA — (Кира)");
  EXPECT_EQ(window->GameRecordText(), "Рекорд игры: нет");
  EXPECT_EQ(window->PersonalRecordText(), "Личный рекорд: нет");
}

// The title on the title bar and the messages on their strip are written in white.
TEST_F(MainWindowTest, TitleAndMessagesAreWhite) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  const auto whiteIn = [](const QImage& image, const QRect& area) {
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x)
        white += image.pixel(x, y) == qRgb(255, 255, 255);
    }
    return white;
  };
  const QLabel* title = nullptr;
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text() == window->TitleText()) title = label;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_GT(whiteIn(testing::Pixels(*window), title->geometry()), 20);

  window->MessageShow("Неправильно", kColorWrong);
  MessageStrip& strip = *window->Strip();
  EXPECT_GT(whiteIn(testing::Pixels(strip), strip.rect()), 20);
}

struct WonCase {
  const char* what;
  std::vector<std::pair<std::string, int64_t>> before;  // earlier bests of players
  const char* message;
  int32_t expectedBest;
};

class WonPlayTest : public MainWindowTest, public ::testing::WithParamInterface<WonCase> {};

// A won play: the tiles go onto their places, "Верно" between definitions, the outcome row of the
// store's answer, the result stored with its time and grade, and after the wait the game is laid
// out afresh for free arrangement, with the record lines refreshed.
TEST_P(WonPlayTest, IsStoredAndItsOutcomeShown) {
  const WonCase& c = GetParam();
  Open({{"Игра", kGameId, {"a\r\nb", "c\r\nd\r\ne"}}});
  for (const auto& [nick, best] : c.before) {
    bool isBest = false;
    ASSERT_TRUE(state.Results.GameAdd(nick, kGameId, Currency::FromWhole(best), 5, isBest).Ok());
  }
  StartPlay();
  EXPECT_TRUE(window->Table()->isVisible());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(window->Lamp(i)->State(), CTLamp::kOn);
  ElapseSeconds(0.5);
  const std::vector<std::string> first = window->Table()->Parts();
  Press(TileShowing(first[0]));
  EXPECT_EQ(window->NextPart(), 2);
  for (size_t i = 1; i < first.size(); ++i) Press(TileShowing(first[i]));
  EXPECT_EQ(window->Strip()->Text(), "Верно");
  EXPECT_EQ(window->Strip()->Color(), kColorRight);
  PressRightParts(1);
  EXPECT_EQ(window->State(), PlayState::Waiting);
  EXPECT_EQ(window->Strip()->Text(), c.message);
  EXPECT_EQ(window->Strip()->Color(), kColorRight);
  const Stat stat = StoredFor("Кира", kGameId);
  EXPECT_TRUE(stat.found);
  EXPECT_EQ(stat.best, c.expectedBest);
  EXPECT_EQ(stat.grade == 6 || c.expectedBest != 50, true);
  ZUNTA_WAIT_EQ(window->State(), PlayState::Idle, kWait);
  EXPECT_TRUE(window->StartButton()->isEnabled());
  EXPECT_FALSE(window->StopButton()->isEnabled());
  EXPECT_EQ(window->SubtitleText(), "Игра");
  EXPECT_EQ(window->PersonalRecordText().toStdString(),
            "Личный рекорд: 0," + std::to_string(c.expectedBest));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, WonPlayTest,
    ::testing::Values(
        WonCase{"first play of the game", {}, "Игра закончена: Вы выиграли", 50},
        WonCase{"beats the game's best", {{"Мила", 900}}, "Игра закончена: Новый рекорд игры", 50},
        WonCase{"beats only its own best",
                {{"Кира", 100}, {"Мила", 20}},
                "Игра закончена: Личный рекорд",
                50},
        WonCase{"slower than its own best", {{"Кира", 30}}, "Игра закончена: Вы выиграли", 30}));

// Wrong presses spend the tries on the lamps and lay the definition out again; the second shows
// the whole definition; a win after two wrong presses stores nothing; a third loses the play.
TEST_F(MainWindowTest, WrongPressesSpendTriesAndLose) {
  Open({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  StartPlay();
  const std::vector<std::string> parts = window->Table()->Parts();
  Press(TileShowing(parts[1]));
  EXPECT_EQ(window->State(), PlayState::SecondTry);
  EXPECT_EQ(window->Strip()->Text(), "Неправильно: Вторая попытка");
  EXPECT_EQ(window->Strip()->Color(), kColorWrong);
  EXPECT_EQ(window->Lamp(0)->State(), CTLamp::kUsed);
  EXPECT_EQ(window->TaskText(), "");
  Press(TileShowing(parts[0]));
  Press(TileShowing(parts[2]));
  EXPECT_EQ(window->State(), PlayState::LastTry);
  EXPECT_EQ(window->Strip()->Text(), "Неправильно: Последняя попытка");
  EXPECT_EQ(window->Strip()->Color(), kColorLastTry);
  EXPECT_EQ(window->Lamp(1)->State(), CTLamp::kUsed);
  EXPECT_EQ(window->TaskText(), "a b c");
  EXPECT_EQ(window->NextPart(), 1);
  PressRightParts(1);
  EXPECT_EQ(window->Strip()->Text(), "Игра закончена");
  EXPECT_EQ(window->Strip()->Color(), kColorLastTry);
  EXPECT_FALSE(StoredFor("Кира", kGameId).found);
  ZUNTA_WAIT_EQ(window->State(), PlayState::Idle, kWait);

  StartPlay();
  for (int wrong = 0; wrong < 3; ++wrong) Press(TileShowing(window->Table()->Parts()[2]));
  EXPECT_EQ(window->Strip()->Text(), "Игра закончена: Вы проиграли");
  EXPECT_EQ(window->Lamp(0)->State(), CTLamp::kUsed);
  EXPECT_EQ(window->Lamp(2)->State(), CTLamp::kUsed);
  EXPECT_FALSE(StoredFor("Кира", kGameId).found);
  EXPECT_EQ(sounds.Count("MWRONG"), 0);  // every switch is off
  ZUNTA_WAIT_EQ(window->State(), PlayState::Idle, kWait);
}

// Two parts with the same text: either tile is a right press for the first of them.
TEST_F(MainWindowTest, TilesOfEqualTextAreEquallyRight) {
  Open({{"Игра", kGameId, {"Круг\r\nэто\r\nфигура\r\nэто"}}});
  StartPlay();
  Press(TileShowing("Круг"));
  Mola* later = nullptr;
  for (int32_t i = 1; i <= window->Table()->PartCount(); ++i) {
    if (window->Table()->PartTile(i)->Caption() == "это" && i == 4)
      later = window->Table()->PartTile(i);
  }
  Press(later);
  EXPECT_EQ(window->State(), PlayState::FirstTry);
  EXPECT_EQ(window->NextPart(), 3);
  EXPECT_EQ(later->pos(), window->Table()->PlaceTile(2)->pos());
  Press(TileShowing("фигура"));
  Press(TileShowing("это"));
  EXPECT_EQ(window->Strip()->Text(), "Игра закончена: Вы выиграли");
}

// The time ranges lower the grade as they pass, and the last one ends the play unstored.
TEST_F(MainWindowTest, TimeLimitEndsThePlay) {
  Open({{"Игра", kGameId, {"a\r\nb", "c\r\nd"}}});
  StartPlay();
  // Two definitions of 2.5 s: ranges end at 1, 5, 10, 16.65 and 25 seconds.
  const std::vector<std::pair<double, int32_t>> steps = {{1.2, 5}, {5.2, 4}, {10.2, 3}, {17.0, 2}};
  for (const auto& step : steps) {
    ElapseSeconds(step.first);
    const int32_t grade = step.second;
    ZUNTA_WAIT_EQ(window->Grade(), grade, kWait);
  }
  clock.SetSeconds(26);
  ZUNTA_WAIT_EQ(window->State(), PlayState::Waiting, kWait);
  EXPECT_EQ(window->Strip()->Text(), "Игра закончена: Истек лимит времени");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(window->Lamp(i)->State(), CTLamp::kFailed);
  EXPECT_FALSE(StoredFor("Кира", kGameId).found);
  for (const char* cue : {"RANGES", "RANGEA", "RANGEB", "RANGEC", "RANGEE", "TIMEOUT"}) {
    EXPECT_EQ(times.Count(cue), 1) << cue;
  }
}

// The keys of the window: F5 starts, Page Down and Page Up move between games without wrapping
// and only without Shift, Ctrl or Alt; Esc stops a play, and closes the window once idle.
TEST_F(MainWindowTest, KeysActAsTheirButtons) {
  Open({{"Первая", kGameId, {"a\r\nb"}},
        {"Вторая", "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", {"c\r\nd"}}});
  std::vector<std::string> opened;
  const std::vector<std::pair<MainWindow::Dialog, std::string>> dialogs = {
      {MainWindow::Dialog::kGames, "games"},
      {MainWindow::Dialog::kUsers, "users"},
      {MainWindow::Dialog::kStats, "stats"},
      {MainWindow::Dialog::kSettings, "settings"}};
  for (const auto& [dialog, name] : dialogs) {
    window->SetDialogOpener(dialog, [&opened, name = name] { opened.push_back(name); });
  }
  for (const Qt::Key key : {Qt::Key_F4, Qt::Key_F8, Qt::Key_F9, Qt::Key_F12}) {
    QTest::keyClick(window.get(), key);
  }
  QTest::keyClick(window.get(), Qt::Key_F8, Qt::ControlModifier);
  EXPECT_EQ(opened, (std::vector<std::string>{"games", "users", "stats", "settings"}));
  QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(state.CurrentGameIndex, 1);
  QTest::keyClick(window.get(), Qt::Key_PageUp);
  EXPECT_EQ(state.CurrentGameIndex, 1);
  QTest::keyClick(window.get(), Qt::Key_PageDown);
  EXPECT_EQ(state.CurrentGameIndex, 2);
  EXPECT_EQ(window->SubtitleText(), "Вторая");
  QTest::keyClick(window.get(), Qt::Key_PageDown);
  EXPECT_EQ(state.CurrentGameIndex, 2);
  QTest::keyClick(window.get(), Qt::Key_PageUp);
  EXPECT_EQ(state.CurrentGameIndex, 1);

  StartPlay();
  QTest::keyClick(window.get(), Qt::Key_PageDown);
  EXPECT_EQ(state.CurrentGameIndex, 1);  // not during a play
  for (const Qt::Key key : {Qt::Key_F4, Qt::Key_F8, Qt::Key_F9, Qt::Key_F12}) {
    QTest::keyClick(window.get(), key);
  }
  // The game, players and statistics buttons are off during a play; the settings are not.
  EXPECT_EQ(opened, (std::vector<std::string>{"games", "users", "stats", "settings", "settings"}));
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(window->State(), PlayState::Waiting);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CloseButton()->toolTip(), "Нет функции");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(window->Lamp(i)->State(), CTLamp::kFailed);
  EXPECT_FALSE(window->Strip()->isVisible());
  QTest::keyClick(window.get(), Qt::Key_Escape);  // waiting: nothing
  EXPECT_EQ(window->State(), PlayState::Waiting);
  ZUNTA_WAIT_EQ(window->State(), PlayState::Idle, kWait);
  EXPECT_EQ(window->CloseButton()->toolTip(), "Закрыть");

  QSignalSpy unloaded(window.get(), &MainWindow::Unloaded);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(window->State(), PlayState::Closing);
  ZUNTA_WAIT_EQ(unloaded.count(), 1, kWait);
  const std::string ini = testing::ReadFileBytes(dir / "ZUNTA.ini");
  EXPECT_NE(ini.find("UseNetPath=0"), std::string::npos);
  EXPECT_NE(ini.find("Left="), std::string::npos);
  EXPECT_EQ(state.Users.Current(), "Кира");
}

// Free arrangement: tiles dragged onto the places snap there with their sound, and the verdict
// compares the texts once every tile is placed.
TEST_F(MainWindowTest, FreeArrangementSnapsAndJudges) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  GameTable* table = window->Table();
  const auto dragOnto = [&](Mola* tile, int32_t place) {
    const QPoint from = tile->mapToGlobal(QPoint(3, 3));
    QCursor::setPos(from);
    SendMouse(*tile, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    const QPoint to = table->mapToGlobal(table->PlaceTile(place)->pos() + QPoint(3 + 5, 3 + 5));
    QCursor::setPos(to);
    SendMouse(*tile, QEvent::MouseMove, tile->mapFromGlobal(to), Qt::NoButton, Qt::LeftButton);
    SendMouse(*tile, QEvent::MouseButtonRelease, tile->mapFromGlobal(to), Qt::LeftButton,
              Qt::NoButton);
  };
  dragOnto(table->PartTile(2), 1);
  EXPECT_EQ(table->PartTile(2)->pos(), table->PlaceTile(1)->pos());
  EXPECT_EQ(sounds.Count("INSERT"), 1);  // snapping sounds with every switch off
  EXPECT_FALSE(window->Strip()->isVisible());
  dragOnto(table->PartTile(1), 2);
  EXPECT_EQ(window->Strip()->Text(), "Неправильно");
  EXPECT_FALSE(window->Strip()->TimerRunning());

  QTest::mouseClick(window->ResetButton(), Qt::LeftButton);
  EXPECT_FALSE(window->Strip()->isVisible());
  dragOnto(table->PartTile(1), 1);
  dragOnto(table->PartTile(2), 2);
  EXPECT_EQ(window->Strip()->Text(), "Верно");
  EXPECT_EQ(window->Strip()->Color(), kColorRight);
}

// A tile already on its place takes no more presses in a play: pressing it again costs no try and
// changes nothing of the play.
TEST_F(MainWindowTest, APlacedTilePressedAgainCostsNothing) {
  Open({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  StartPlay();
  Mola* first = TileShowing("a");
  Press(first);
  ASSERT_EQ(window->NextPart(), 2);
  ASSERT_EQ(first->pos(), window->Table()->PlaceTile(1)->pos());
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    Press(first, button);
    EXPECT_EQ(window->State(), PlayState::FirstTry);
    EXPECT_EQ(window->NextPart(), 2);
    EXPECT_EQ(window->Lamp(0)->State(), CTLamp::kOn);
    EXPECT_EQ(first->pos(), window->Table()->PlaceTile(1)->pos());
  }
  EXPECT_FALSE(window->Strip()->isVisible());
}

// After a play has ended and its wait is over, the game list opens again from its key and its
// button, and the next and previous games are reached again.
TEST_F(MainWindowTest, TheGameCommandsWorkAgainAfterAPlay) {
  Open({{"Первая", kGameId, {"a\r\nb"}},
        {"Вторая", "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", {"c\r\nd"}}});
  int opened = 0;
  window->SetDialogOpener(MainWindow::Dialog::kGames, [&opened] { ++opened; });
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play == 0 ? "the first play" : "the second play");
    StartPlay();
    PressRightParts(1);
    ZUNTA_WAIT_EQ(window->State(), PlayState::Idle, kWait);
    const int before = opened;
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_EQ(opened, before + 1) << "F4 does nothing";
    LButton* games = window->GamesButton();
    EXPECT_TRUE(games->isEnabled());
    QTest::mouseClick(games, Qt::LeftButton);
    EXPECT_EQ(opened, before + 2) << "the game button does nothing";
    const int32_t game = state.CurrentGameIndex;
    QTest::keyClick(window.get(), game == 1 ? Qt::Key_PageDown : Qt::Key_PageUp);
    EXPECT_NE(state.CurrentGameIndex, game);
  }
}

// On the last try every definition that comes next is shown whole in the task box, not the one
// before it.
TEST_F(MainWindowTest, TheLastTryShowsEachNextDefinitionWhole) {
  Open({{"Игра", kGameId, {"a\r\nb\r\nc", "d\r\ne", "f\r\ng\r\nh\r\ni"}}});
  StartPlay();
  for (int wrong = 0; wrong < 2; ++wrong) {
    const std::vector<std::string> parts = window->Table()->Parts();
    Press(TileShowing(parts.back()));
  }
  ASSERT_EQ(window->State(), PlayState::LastTry);
  for (int definition = 0; definition < 3; ++definition) {
    const std::vector<std::string> parts = window->Table()->Parts();
    std::string whole;
    for (const std::string& part : parts) whole += (whole.empty() ? "" : " ") + part;
    EXPECT_EQ(window->TaskText().toStdString(), whole) << "definition " << definition + 1;
    PressRightParts(1);
  }
  EXPECT_EQ(window->Strip()->Text(), "Игра закончена");
}

// A loose tile dragged far past the table's right edge and bottom stops at them, whole inside.
TEST_F(MainWindowTest, ALooseTileStaysInsideTheTable) {
  Open({{"Игра", kGameId, {"первая часть\r\nвторая"}}});
  GameTable* table = window->Table();
  Mola* tile = table->PartTile(1);
  const QPoint grab(5, 5);
  QCursor::setPos(tile->mapToGlobal(grab));
  SendMouse(*tile, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
  for (const QPoint away : {QPoint(900, 0), QPoint(0, 700), QPoint(1500, 1500)}) {
    const QPoint to = table->mapToGlobal(away);
    QCursor::setPos(to);
    SendMouse(*tile, QEvent::MouseMove, tile->mapFromGlobal(to), Qt::NoButton, Qt::LeftButton);
    EXPECT_LE(tile->geometry().right(), table->width() - 1) << away.x() << "," << away.y();
    EXPECT_LE(tile->geometry().bottom(), table->height() - 1) << away.x() << "," << away.y();
    EXPECT_GE(tile->x(), 0);
    EXPECT_GE(tile->y(), 0);
  }
  SendMouse(*tile, QEvent::MouseButtonRelease, tile->mapFromGlobal(QCursor::pos()), Qt::LeftButton,
            Qt::NoButton);
  EXPECT_EQ(tile->geometry().bottomRight(), QPoint(table->width() - 1, table->height() - 1));
}

// F1 has the desktop open the help page; where the desktop cannot, the page is shown in a window
// of the program's own, which Esc closes and leaves the main window as it was.
TEST_F(MainWindowTest, HelpOpensInAWindowOfItsOwnWhereTheDesktopCannot) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  const std::filesystem::path page = dir.Path() / "Data" / "index.htm";
  testing::WriteFileBytes(page,
                          "<html><body><h1>Справка</h1><p>Соберите определение.</p>"
                          "</body></html>");
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_EQ(documents, std::vector<QString>{QString::fromStdString(page.string())});
  EXPECT_TRUE(window->findChildren<HelpWindow*>().isEmpty());

  desktopOpens = false;
  QTest::keyClick(window.get(), Qt::Key_F1);
  ASSERT_EQ(documents.size(), 2u);
  const QList<HelpWindow*> shown = window->findChildren<HelpWindow*>();
  ASSERT_EQ(shown.size(), 1);
  QPointer<HelpWindow> help = shown.front();
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->Browser()->source(), QUrl::fromLocalFile(QString::fromStdString(page.string())));
  EXPECT_TRUE(help->Browser()->toPlainText().contains(QString::fromUtf8("Соберите определение.")));
  QTest::keyClick(help->Browser(), Qt::Key_Escape);
  EXPECT_FALSE(help && help->isVisible());
  ZUNTA_WAIT_UNTIL(help.isNull(), kWait);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->State(), PlayState::Idle);
}

// Zoomed, every design size of the window takes the zoom: places and sizes of the controls, the
// table's columns and rows, the fonts; a tile put on a place stays on it, and zoom 1 gives the
// design back exactly. Ctrl+- zooms out a step, and the zoom is kept in the settings at close.
TEST_F(MainWindowTest, EveryDesignSizeTakesTheZoom) {
  Open({{"Игра", kGameId, {"Квадрат —\r\nэто прямоугольник,\r\nу которого все стороны равны"}}});
  GameTable* table = window->Table();
  const std::vector<QWidget*> controls = {table,
                                          window->TimeBar(),
                                          window->StartButton(),
                                          window->StopButton(),
                                          window->ResetButton(),
                                          window->GamesButton(),
                                          window->CloseButton(),
                                          window->Lamp(2)};
  std::vector<QRect> design;
  for (const QWidget* control : controls) design.push_back(control->geometry());
  const double tilePoints = table->PartTile(1)->Font().pointSizeF();
  table->PickUp(2);
  for (int step = 0; step < 4 && table->MarkedPlace() != 2; ++step) table->MoveMarker(true);
  table->Drop();
  ASSERT_EQ(table->Arrangement().PlaceOf(2), 2);
  ASSERT_EQ(table->PartTile(2)->pos(), table->PlaceTile(2)->pos());

  window->ZoomTo(2);
  EXPECT_EQ(window->size(), QSize(1600, 1140));
  for (size_t i = 0; i < controls.size(); ++i) {
    const QRect d = design[i];
    EXPECT_EQ(controls[i]->geometry(), QRect(2 * d.x(), 2 * d.y(), 2 * d.width(), 2 * d.height()))
        << controls[i]->metaObject()->className() << " " << i;
  }
  EXPECT_DOUBLE_EQ(table->PartTile(1)->Font().pointSizeF(), 2 * tilePoints);
  EXPECT_EQ(table->PlaceTile(1)->geometry().left(), 2 * 285);
  EXPECT_EQ(table->PlaceTile(1)->width(), 2 * 335);
  EXPECT_EQ(table->PlaceTile(1)->y(), 2 * 22);
  EXPECT_EQ(table->PartTile(2)->pos(), table->PlaceTile(2)->pos()) << "the placed tile moved off";
  for (const int32_t loose : {1, 3}) {
    EXPECT_EQ(table->PartTile(loose)->x(), 2 * 22);
    EXPECT_LT(table->PartTile(loose)->geometry().right(), 2 * 285);
  }

  window->ZoomTo(1);
  for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i]->geometry(), design[i]) << i;
  EXPECT_DOUBLE_EQ(table->PartTile(1)->Font().pointSizeF(), tilePoints);
  EXPECT_EQ(table->PartTile(2)->pos(), table->PlaceTile(2)->pos());

  QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window->Zoom(), 0.9);
  QSignalSpy unloaded(window.get(), &MainWindow::Unloaded);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  ZUNTA_WAIT_EQ(unloaded.count(), 1, kWait);
  EXPECT_NE(testing::ReadFileBytes(dir / "ZUNTA.ini").find("Zoom=0.9"), std::string::npos);
}

// The opening cue is asked for as the window opens, but played only once the window shows, so
// that bringing up the sound system does not hold the window back.
TEST_F(MainWindowTest, TheOpeningCuePlaysOnceTheWindowShows) {
  Prepare({{"Игра", kGameId, {"a\r\nb"}}}, 1);
  window = std::make_unique<MainWindow>(state, MainWindow::Collaborators{&sounds, &times, {}});
  window->TableLoad(1, false);
  QCoreApplication::processEvents();
  const std::string opening = state.SoundCues[kCueAppStart];
  ASSERT_FALSE(opening.empty());
  EXPECT_EQ(sounds.Count(opening), 0);
  window->show();
  ZUNTA_WAIT_EQ(sounds.Count(opening), 1, kWait);
  EXPECT_EQ(sounds.names.front(), opening);
}

}  // namespace
}  // namespace zunta
