// Texts that come from files reach the user as the characters they are: a pseudonym, a subtitle,
// a question, a part, a record's holder, a folder's name that looks like markup is shown as that
// markup's characters in the main window and in every dialog, never drawn as a heading, bold
// type, an entity or an image.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <string>
#include <vector>

#include "../play/main_window_fixture.h"
#include "gui/app/settings_dialog.h"
#include "gui/game/games_dialog.h"
#include "gui/players/stats_dialog.h"
#include "gui/players/users_dialog.h"
#include "gui/ui/about_dialog.h"
#include "gui/ui/plain_text.h"

namespace zunta {
namespace {

using testing::kGameId;
using testing::kWait;

// What a hostile or merely unlucky file may hold: an image of an endless device, a heading,
// bold type and an entity.
const std::vector<std::string> kMarkup = {"<img src=/dev/zero>", "<h1>X</h1>", "<b>b</b>", "&amp;"};

// Every label under `root` shows plain text, and every one that shows `text` shows it as is.
void ExpectPlainLabels(const QWidget& root, const std::string& text, int& showing) {
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    if (label->text().contains(QString::fromStdString(text))) ++showing;
  }
}

// The tooltip a widget shows, as the characters a reader sees.
std::string ShownToolTip(QWidget& widget) {
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&widget, &help);
  QTextDocument shown;
  shown.setHtml(QToolTip::text());
  const std::string text = shown.toPlainText().toStdString();
  QToolTip::hideText();
  return text;
}

// Every tooltip under `root` that holds `text` shows it as the characters they are.
void ExpectPlainToolTips(QWidget& root, const std::string& text, int& showing) {
  for (QWidget* widget : root.findChildren<QWidget*>()) {
    const std::string tip = widget->toolTip().toStdString();
    if (tip.find(text) == std::string::npos || !widget->isVisible()) continue;
    EXPECT_EQ(ShownToolTip(*widget), tip);
    ++showing;
  }
}

class PlainTextTest : public testing::PlayFolderTest,
                      public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    PlainToolTips::Install();
    LoadProgramFonts();
  }

  // A game whose subtitle, question and first part are `text`, a record held by `text`, and
  // `text` as the current pseudonym and in the network folder's name.
  void PrepareWith(const std::string& text) {
    Prepare({{text, kGameId, {text + "\r\nвторая часть"}}}, 0);
    ZUNTAGame game;
    ASSERT_TRUE(game.Read(state.GameFolders[1].Folder + "/index.vlk"));
    game.SetQuestion(text);
    game.SetAuthor(text);
    ASSERT_TRUE(game.Store(state.GameFolders[1].Folder + "/index.vlk"));
    ASSERT_TRUE(state.Users.UserAdd(text).Ok());
    bool isBest = false;
    ASSERT_TRUE(state.Results.GameAdd(text, kGameId, Currency::FromWhole(300), 4, isBest).Ok());
    state.CurrentUser = text;
    state.NetFolder = "/srv/" + text + "/";
  }
};

TEST_P(PlainTextTest, MarkupFromFilesIsShownAsItsCharacters) {
  {
    const std::string text = GetParam();
    PrepareWith(text);
    const QString literal = QString::fromStdString(text);
    MainWindow window(state, MainWindow::Collaborators{nullptr, nullptr, {}});
    window.TableLoad(1, false);
    window.SetNetStatus(true);
    window.show();
    ZUNTA_WAIT_EQ(window.State(), PlayState::Idle, kWait);

    EXPECT_TRUE(window.windowTitle().contains(literal));
    EXPECT_TRUE(window.TitleText().contains(literal));
    EXPECT_EQ(window.SubtitleText(), literal);
    EXPECT_TRUE(window.GameRecordText().contains("(" + literal + ")"));
    bool tileShows = false;
    for (int32_t i = 1; i <= window.Table()->PartTileCount(); ++i) {
      const Mola* tile = window.Table()->PartTile(i);
      if (tile->Caption() != literal) continue;
      tileShows = true;
      EXPECT_TRUE(tile->accessibleName().contains(literal));
    }
    EXPECT_TRUE(tileShows);
    int labels = 0;
    int tips = 0;
    ExpectPlainLabels(window, text, labels);
    ExpectPlainToolTips(window, text, tips);
    EXPECT_GE(labels, 3);  // title, subtitle, record line
    EXPECT_GE(tips, 1);    // the network folder's name
    // During a play the line above the table shows the question.
    window.Play().GameStart();
    EXPECT_EQ(window.SubtitleText(), literal);
    window.Play().GameStop(StopReason::StoppedByUser);

    UsersDialog users(state, &window);
    labels = 0;
    ExpectPlainLabels(users, text, labels);
    bool listed = false;
    for (int i = 0; i < users.UserList()->count(); ++i) {
      listed = listed || users.UserList()->item(i)->text() == literal;
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(users.UserText()->text(), literal.left(16));

    StatsDialog stats(state, &window);
    stats.show();
    labels = 0;
    ExpectPlainLabels(stats, text, labels);
    EXPECT_GE(labels, 1);  // the absolute result's holder
    EXPECT_EQ(stats.GameList()->currentText(), literal);
    EXPECT_GE(stats.UserList()->findText(literal), 0);
    tips = 0;
    ExpectPlainToolTips(stats, text, tips);
    EXPECT_GE(tips, 1);  // the game list names the chosen game

    GamesDialog games(state, &window);
    games.GetGames();
    games.FindGame(text);
    games.show();
    labels = 0;
    ExpectPlainLabels(games, text, labels);
    EXPECT_EQ(games.lstGame()->item(0)->text(), literal);
    EXPECT_EQ(games.tGame()->text(), literal);

    AboutDialog about(state, &window);
    labels = 0;
    ExpectPlainLabels(about, text, labels);
    EXPECT_GE(labels, 1);  // the game's author

    SettingsDialog settings(state, &window);
    labels = 0;
    ExpectPlainLabels(settings, text, labels);
  }
}

INSTANTIATE_TEST_SUITE_P(Markup, PlainTextTest, ::testing::ValuesIn(kMarkup));

// A message box that names a file or a pupil shows its text as plain text.
TEST(PlainMessages, MessageBoxesShowTheirTextAsItIs) {
  for (const std::string& text : kMarkup) {
    SCOPED_TRACE(text);
    const QString literal = QString::fromStdString("Файл «" + text + "» не найден.");
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->text(), literal);
      seen = true;
      box->accept();
    });
    ShowPlainMessage(nullptr, QMessageBox::Information, "2008 Quarn ZUNTA", literal);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace zunta
