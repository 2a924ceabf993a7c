// What a screen reader hears from the main window and its controls: the events Qt hands on, with
// the names they carry. Run by reader_session.sh, where an accessibility bus listens; Qt keeps its
// events to itself under the offscreen platform.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <string>
#include <vector>

#include "../controls/reader_events.h"
#include "core/app/application_state.h"
#include "core/app/switch_table.h"
#include "gui/app/settings_dialog.h"
#include "gui/controls/ct_lamp.h"
#include "gui/controls/l_button.h"
#include "gui/play/live_status.h"
#include "main_window_fixture.h"

namespace zunta {
namespace {

using testing::kGameId;
using testing::kWait;
using testing::MainWindowTest;
using testing::ReaderEvents;

class ReaderTest : public MainWindowTest {
 protected:
  void OpenListened(const std::vector<testing::TestGame>& games) {
    Open(games);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    reader = std::make_unique<ReaderEvents>();
    // The bridge turns on once it has found the accessibility bus.
    ZUNTA_WAIT_UNTIL(QAccessible::isActive(), kWait);
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* to =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
    QTest::keyClick(to, key, modifiers);
  }

  bool TabTo(const QWidget* target) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) Key(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
  }

  // The events of `object` among `kinds`, in order.
  std::vector<QAccessible::Event> TypesOf(const QObject* object,
                                          const std::vector<QAccessible::Event>& kinds) const {
    std::vector<QAccessible::Event> types;
    for (const QAccessible::Event type : reader->Types(object)) {
      if (std::find(kinds.begin(), kinds.end(), type) != kinds.end()) types.push_back(type);
    }
    return types;
  }

  std::unique_ptr<ReaderEvents> reader;
};

// A message on the strip is heard as an alert: its name changes to the text before it shows, and
// an alert follows; a message replacing a shown one changes the name and alerts again; hiding it
// is heard too.
TEST_F(ReaderTest, MessagesAreAlerts) {
  OpenListened({{"Игра", kGameId, {"a\r\nb"}}});
  const std::vector<QAccessible::Event> kinds = {QAccessible::NameChanged, QAccessible::ObjectShow,
                                                 QAccessible::ObjectHide, QAccessible::Alert};
  window->Message("Верно", kColorRight, 0);
  window->Message("Неправильно", kColorWrong, 0);
  window->MessageHide();
  EXPECT_EQ(TypesOf(window->Strip(), kinds),
            (std::vector<QAccessible::Event>{QAccessible::NameChanged, QAccessible::ObjectShow,
                                             QAccessible::Alert, QAccessible::NameChanged,
                                             QAccessible::Alert, QAccessible::ObjectHide}));
  EXPECT_EQ(reader->Names(window->Strip(), QAccessible::Alert),
            (std::vector<QString>{"Верно", "Неправильно"}));
}

// Each keyboard step is heard as a new name of the status node, a step said twice (the marker
// at the last free place) twice; the focus moving onto a tile is heard with the tile's name; the
// verdict shows as an alert.
TEST_F(ReaderTest, KeyboardStepsAreHeard) {
  OpenListened({{"Игра", kGameId, {"a\r\nb"}}});
  GameTable* table = window->Table();
  ASSERT_TRUE(TabTo(table->PartTile(1)));
  EXPECT_EQ(reader->Names(table->PartTile(1), QAccessible::Focus),
            (std::vector<QString>{"a, не на месте"}));
  Key(Qt::Key_Space);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Up);
  Key(Qt::Key_Space);
  ASSERT_TRUE(TabTo(table->PartTile(2)));
  Key(Qt::Key_Space);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(reader->Names(window->Status(), QAccessible::NameChanged),
            (std::vector<QString>{"взята, a", "над местом 1 из 2", "над местом 2 из 2",
                                  "над местом 2 из 2", "над местом 1 из 2", "положена на место 1",
                                  "взята, b", "над местом 1 из 2, на нём a", "над местом 2 из 2",
                                  "положена на место 2"}));
  EXPECT_EQ(reader->Names(window->Strip(), QAccessible::Alert), (std::vector<QString>{"Верно"}));
  EXPECT_EQ(reader->Names(table->PlaceTile(2), QAccessible::NameChanged).back(),
            "Место 2 из 2, занято");
  EXPECT_EQ(reader->Names(table->PartTile(2), QAccessible::NameChanged).back(), "b, на месте 2");
}

// The controls tell of what changes their names and descriptions: a button's caption and
// tooltip, a lamp's state; the time bar tells of its value as a range passes, not on each tick.
TEST_F(ReaderTest, ControlsTellOfTheirChanges) {
  OpenListened({{"Игра", kGameId, {"a\r\nb"}}});
  const std::vector<QAccessible::Event> names = {QAccessible::NameChanged,
                                                 QAccessible::DescriptionChanged};
  LButton* close = window->CloseButton();
  LButton* start = window->StartButton();
  StartPlay();
  // The close button keeps its name, and its new tooltip describes it; the start button is
  // described anew.
  EXPECT_EQ(reader->Names(close, QAccessible::NameChanged), (std::vector<QString>{}));
  EXPECT_EQ(TypesOf(close, names),
            (std::vector<QAccessible::Event>{QAccessible::DescriptionChanged}));
  EXPECT_EQ(reader->Names(window->Lamp(2), QAccessible::NameChanged).back(), "Попытка 3, Активна");
  start->setToolTip("Другая подсказка");
  EXPECT_EQ(TypesOf(start, names),
            (std::vector<QAccessible::Event>{QAccessible::DescriptionChanged}));

  // Past the ends of the first three ranges, with readings between them: three changes of the
  // description told, and never a new value (which readers speak as a percentage).
  const size_t before = reader->Names(window->TimeBar(), QAccessible::DescriptionChanged).size();
  int32_t grade = 6;
  for (const TimeRange range : {TimeRange::S, TimeRange::Five, TimeRange::Four}) {
    const double end = window->TimeBar()->Time(range).ToDouble();
    ElapseSeconds(end + 0.05);
    ElapseSeconds(end + 0.1);
    --grade;
    ZUNTA_WAIT_EQ(window->Grade(), grade, kWait);
  }
  EXPECT_EQ(reader->Names(window->TimeBar(), QAccessible::DescriptionChanged).size(), before + 3);
  EXPECT_EQ(reader->Names(window->TimeBar(), QAccessible::ValueChanged).size(), 0u);
}

// The clock label tells of nothing while the clock runs (the running time is the time bar's
// value); the task box tells of each new text once, taking out exactly the text it had.
TEST_F(ReaderTest, TheClockIsQuietAndTheTaskBoxTellsOnce) {
  OpenListened({{"Игра", kGameId, {"Ромб\r\nэто параллелограмм", "Квадрат\r\nэто ромб"}}});
  QLabel* clockLabel = nullptr;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->toolTip() == "Текущее время игры") clockLabel = label;
  }
  ASSERT_NE(clockLabel, nullptr);
  const QTextEdit* task = window->findChild<QTextEdit*>();
  ASSERT_NE(task, nullptr);
  std::vector<QString> warnings;
  static std::vector<QString>* kept = nullptr;
  kept = &warnings;
  const QtMessageHandler before = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { kept->push_back(text); });

  const QString first = window->TaskText();
  reader->Clear();
  window->Play().NextDefinition();
  const QString second = window->TaskText();
  ASSERT_NE(first, second);
  const std::vector<testing::ReaderEvents::Heard> changes = reader->Of(task);
  std::vector<testing::ReaderEvents::Heard> textChanges;
  for (const auto& heard : changes) {
    if (heard.type == QAccessible::TextUpdated || heard.type == QAccessible::TextInserted ||
        heard.type == QAccessible::TextRemoved) {
      textChanges.push_back(heard);
    }
  }
  ASSERT_EQ(textChanges.size(), 1u);
  EXPECT_EQ(textChanges[0].position, 0);
  EXPECT_EQ(textChanges[0].removed.size(), first.size());
  EXPECT_EQ(textChanges[0].inserted, second);

  StartPlay();
  reader->Clear();
  for (const double seconds : {0.3, 0.6, 1.5}) ElapseSeconds(seconds);
  ZUNTA_WAIT_UNTIL(window->TimeText() != "0:00,00", kWait);
  EXPECT_EQ(TypesOf(clockLabel, {QAccessible::NameChanged}), (std::vector<QAccessible::Event>{}));
  EXPECT_EQ(testing::NameOf(clockLabel), "Текущее время игры");
  qInstallMessageHandler(before);
  for (const QString& warning : warnings)
    EXPECT_FALSE(warning.contains("out of range")) << warning.toStdString();
}

// Tab into the settings' folder box tells a reader of the focus before the box moves its caret
// and selection: a reader that heard of the caret first would take the box as announced and say
// nothing of it. The box has the focus and its text selected all the same.
TEST(ReaderFocusTest, ATextBoxTellsOfTheFocusBeforeItsCaret) {
  ApplicationState state;
  LoadSettingsTable(state.SoundCaptions, state.SoundKeys);
  state.NetFolder = "//server/share/";
  SettingsDialog dialog(state, nullptr);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  testing::ReaderEvents reader;
  ZUNTA_WAIT_UNTIL(QAccessible::isActive(), kWait);
  dialog.Check1(15)->setFocus(Qt::TabFocusReason);
  reader.Clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), dialog.Text1());
  ZUNTA_WAIT_UNTIL(dialog.Text1()->hasSelectedText(), kWait);
  const std::vector<QAccessible::Event> types = reader.Types(dialog.Text1());
  const auto first = [&types](QAccessible::Event type) {
    return std::find(types.begin(), types.end(), type) - types.begin();
  };
  ASSERT_LT(first(QAccessible::Focus), static_cast<std::ptrdiff_t>(types.size()));
  EXPECT_LT(first(QAccessible::Focus), first(QAccessible::TextCaretMoved));
  EXPECT_LT(first(QAccessible::Focus), first(QAccessible::TextSelectionChanged));
  EXPECT_EQ(dialog.Text1()->selectedText(), dialog.Text1()->text());
}

}  // namespace
}  // namespace zunta
