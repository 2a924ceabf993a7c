#include "gui/play/task_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <iostream>
#include <string>

#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "gui/play/game_table.h"
#include "gui/ui/program_fonts.h"

namespace zunta {
namespace {

class TaskBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    window.resize(700, 100);
    box = new TaskBox(&window);         // owned by the window
    box->setGeometry(22, 20, 657, 49);  // as on the main window
    window.show();
  }

  // The whole text shows without scrolling, at the largest half-point size up to the game's.
  void ExpectWholeAtTheLargestSize(double design, const std::string& where) {
    SCOPED_TRACE(where);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(box->document()->size().height(), box->viewport()->height());
    EXPECT_LE(box->Points(), design);
    if (box->Points() < design) {
      EXPECT_FALSE(box->FitsAt(box->Points() + 0.5));
    }
  }

  QWidget window;
  TaskBox* box = nullptr;
};

// Every shipped definition, written out whole, shows whole in the task box; how many had to be
// shown smaller is written to the log.
TEST_F(TaskBoxTest, EveryShippedDefinitionShowsWhole) {
  ZUNTAGame game;
  std::vector<GameEntry> games;
  ASSERT_GT(ScanGameLibrary(std::string(ZUNTA_PROGRAM_DIR) + "/Data/", game, games, {}), 0);
  int definitions = 0;
  int smaller = 0;
  double smallest = 100;
  for (size_t g = 1; g < games.size(); ++g) {
    ASSERT_TRUE(game.Read(games[g].Folder + "/index.vlk"));
    const QFont font = GameTable::GameFont(game.TFont(), game.TSize());
    box->SetGameFont(font);
    for (int32_t d = 1; d <= game.Count(); ++d) {
      box->SetTask(QString::fromStdString(game.TaskAssemble(d)));
      ExpectWholeAtTheLargestSize(font.pointSizeF(),
                                  games[g].Folder + ", definition " + std::to_string(d));
      ++definitions;
      if (box->Points() < font.pointSizeF()) ++smaller;
      smallest = std::min(smallest, box->Points());
    }
  }
  std::cout << definitions << " definitions in the task box, " << smaller
            << " smaller than their game's size, the smallest at " << smallest << " points\n";
}

// A short text keeps the game's size; the font follows a new game; the fit is made again when
// the box changes size; a text too long for any size is shown at the smallest and can be
// scrolled rather than cut.
TEST_F(TaskBoxTest, FitsEachTextAndGame) {
  box->SetGameFont(GameTable::GameFont("Times New Roman", 16));
  box->SetTask(QString::fromUtf8("Круг — фигура"));
  EXPECT_EQ(box->Points(), 16);
  const QString longer = QString::fromUtf8(
      "Первообразной для функции f на заданном промежутке называется функция F, производная "
      "которой равна f для всех x из этого промежутка, и это определение длиннее одной строки");
  box->SetTask(longer);
  ExpectWholeAtTheLargestSize(16, "two lines and more");
  EXPECT_LT(box->Points(), 16);
  box->SetGameFont(GameTable::GameFont("Tahoma", 10));
  ExpectWholeAtTheLargestSize(10, "another game's font");
  EXPECT_EQ(box->font().family(), "Tahoma");
  const double narrow = box->Points();
  box->resize(657, 120);
  ExpectWholeAtTheLargestSize(10, "a higher box");
  EXPECT_GE(box->Points(), narrow);
  box->resize(657, 49);

  QString endless;
  for (int i = 0; i < 60; ++i) endless += QString::fromUtf8("очень длинное определение ");
  box->SetGameFont(GameTable::GameFont("Times New Roman", 16));
  box->SetTask(endless);
  QCoreApplication::processEvents();
  EXPECT_EQ(box->Points(), 6);
  EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(box->toPlainText(), endless);
}

}  // namespace
}  // namespace zunta
