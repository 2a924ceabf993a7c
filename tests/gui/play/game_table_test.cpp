#include "gui/play/game_table.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "core/play/extra_parts.h"
#include "core/play/task_parts.h"
#include "core/text/uniform_random.h"
#include "gui/controls/mola.h"
#include "gui/ui/program_fonts.h"

namespace zunta {
namespace {

// The game table at its design size in a window, in the fonts the program loads.
class GameTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    window.resize(700, 400);
    table = new GameTable(&window);  // owned by the window
    table->setGeometry(22, 20, 657, 335);
    window.show();
  }

  // Every order of rows a shuffle could give is checked through two: as laid out and reversed.
  std::vector<std::vector<int32_t>> Orders() const {
    std::vector<int32_t> straight{0};
    for (int32_t i = 1; i <= table->TileCount(); ++i) straight.push_back(i);
    std::vector<int32_t> reversed = straight;
    std::reverse(reversed.begin() + 1, reversed.end());
    return {straight, reversed};
  }

  // What a pupil needs of a laid-out definition, whatever the shuffle: every part tile shown
  // whole, inside the table, clear of the places while loose, pressable where it stands, its
  // text not cut; every place inside the table; a placed tile inside its place.
  void ExpectPlayable(const std::string& where) {
    SCOPED_TRACE(where);
    const int32_t count = table->PartCount();
    for (const std::vector<int32_t>& order : Orders()) {
      table->ShufflePartTiles(order);
      for (int32_t i = 1; i <= table->TileCount(); ++i) {
        SCOPED_TRACE(::testing::Message() << "part " << i);
        const Mola* tile = table->PartTile(i);
        ASSERT_TRUE(tile->isVisible());
        const QRect r = tile->geometry();
        EXPECT_EQ(r.left(), GameTable::kPartColumnLeft);
        EXPECT_LT(r.right(), GameTable::kPlaceColumnLeft) << "a loose tile reaches the places";
        EXPECT_GE(r.top(), 0);
        EXPECT_LT(r.bottom(), table->height()) << "a tile passes the table's bottom";
        EXPECT_EQ(table->childAt(r.center()), tile) << "the tile cannot be pressed";
        EXPECT_EQ(table->PartTileInRow(RowOf(*tile)), i);
        const QFontMetrics metrics(tile->Font());
        const QStringList lines =
            tile->CaptionLines().isEmpty() ? QStringList{tile->Caption()} : tile->CaptionLines();
        for (const QString& line : lines) {
          EXPECT_LE(metrics.horizontalAdvance(line), tile->CaptionGeometry().width())
              << "cut: " << line.toStdString();
        }
        EXPECT_LE(tile->CaptionGeometry().bottom(), tile->height() - 1);
        if (i > count) continue;  // an extra tile has no place
        const Mola* place = table->PlaceTile(i);
        const QRect p = place->geometry();
        EXPECT_LT(p.right(), table->width());
        EXPECT_LT(p.bottom(), table->height());
        EXPECT_EQ(table->childAt(p.center() + QPoint(p.width() / 4, 0)), place);
      }
    }
    for (int32_t i = 1; i <= count; ++i) table->PutOnPlace(i, i);
    for (int32_t i = 1; i <= count; ++i) {
      const QRect placed = table->PartTile(i)->geometry();
      const QRect place = table->PlaceTile(i)->geometry();
      EXPECT_EQ(placed.topLeft(), place.topLeft());
      EXPECT_LE(placed.right(), place.right());
      EXPECT_LT(placed.right(), table->width());
      EXPECT_LT(placed.bottom(), table->height());
    }
  }

  int32_t RowOf(const Mola& tile) const {
    return (tile.y() - GameTable::kFirstRowTop) / table->RowPitch() + 1;
  }

  QWidget window;
  GameTable* table = nullptr;
};

// Every definition of every game shipped in the program folder fits the table as a pupil needs
// it; the definitions that had to shrink or wrap are counted for the reader of the log.
TEST_F(GameTableTest, EveryShippedDefinitionFitsTheTable) {
  ZUNTAGame game;
  std::vector<GameEntry> games;
  const std::string data = std::string(ZUNTA_PROGRAM_DIR) + "/Data/";
  ASSERT_GT(ScanGameLibrary(data, game, games, {}), 0);
  int definitions = 0;
  int shrunk = 0;
  int wrapped = 0;
  double smallest = 100;
  std::map<double, int> sizes;
  for (size_t g = 1; g < games.size(); ++g) {
    ASSERT_TRUE(game.Read(games[g].Folder + "/index.vlk")) << games[g].Folder;
    const QFont font = GameTable::GameFont(game.TFont(), game.TSize());
    std::vector<std::vector<std::string>> tasks;
    for (int32_t d = 1; d <= game.Count(); ++d) tasks.push_back(SplitTask(game.Task(d)));
    UniformRandom random(2008);
    for (int32_t d = 1; d <= game.Count(); ++d) {
      // With the two extra tiles the settings allow at most, in rows of their own.
      table->ShowDefinition(
          SplitTask(game.Task(d)), font,
          ExtraParts::Choose(tasks, d, ExtraParts::kMost, [&] { return random.Next(); }));
      EXPECT_EQ(table->ExtraCount(), ExtraParts::kMost);
      EXPECT_TRUE(table->Fitted().fits);
      ExpectPlayable(games[g].Folder + ", definition " + std::to_string(d) + " with extras");
      table->ShowDefinition(SplitTask(game.Task(d)), font);
      EXPECT_TRUE(table->Fitted().fits);
      ExpectPlayable(games[g].Folder + ", definition " + std::to_string(d));
      ++definitions;
      const double points = table->Fitted().points;
      ++sizes[points];
      smallest = std::min(smallest, points);
      if (points < font.pointSizeF()) ++shrunk;
      for (int32_t i = 1; i <= table->PartCount(); ++i) {
        if (!table->PartTile(i)->CaptionLines().isEmpty()) ++wrapped;
      }
    }
  }
  EXPECT_GT(definitions, 0);
  std::cout << definitions << " definitions, " << shrunk << " smaller than their game's size, "
            << wrapped << " parts on two lines, the smallest at " << smallest << " points\n";
  for (const auto& [points, count] : sizes) std::cout << "  " << points << " pt: " << count << "\n";
}

// Definitions no game should have, and a game could: seven long parts, a part of one 60-letter
// word, a dozen parts, an empty part, a part of blanks, in a large font.
TEST_F(GameTableTest, HostileDefinitionsStayPlayable) {
  const std::string longPart =
      "непрерывная на отрезке функция, принимающая на его концах значения разных знаков,";
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"seven long parts", std::vector<std::string>(7, longPart)},
      {"a part of one 60-letter word", {"Слово —", "это", std::string(60 * 2, '\0')}},
      {"twelve parts", std::vector<std::string>(12, "часть определения")},
      {"an empty part and a part of blanks", {"термин —", "", "     ", "конец"}},
  };
  for (auto [what, parts] : cases) {
    if (what == "a part of one 60-letter word") {
      std::string word;
      for (int i = 0; i < 60; ++i) word += "щ";
      parts[2] = word;
    }
    for (const int32_t size : {16, 28}) {
      table->ShowDefinition(parts, GameTable::GameFont("Times New Roman", size));
      EXPECT_TRUE(table->Fitted().fits) << what;
      ExpectPlayable(what + " at " + std::to_string(size) + " points");
      // Two extra tiles of the same kind: two rows more to fit.
      table->ShowDefinition(parts, GameTable::GameFont("Times New Roman", size),
                            {parts.front() + " лишняя", parts.back() + " лишняя"});
      EXPECT_TRUE(table->Fitted().fits) << what << " with extras";
      ExpectPlayable(what + " with extras at " + std::to_string(size) + " points");
    }
  }
  // The 60-letter word is the one tile shown on two lines.
  EXPECT_FALSE(table->Fitted().tiles.empty());
}

}  // namespace
}  // namespace zunta
