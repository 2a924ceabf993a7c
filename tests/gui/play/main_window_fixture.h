#pragma once

// The main window on a temporary program folder with its games, stores and settings, opened and
// idle, with a clock the test steps and sound players that record the cues; shared by the tests
// of the window's mouse and keyboard paths.

#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../controls/event_wait.h"
#include "../gui_test_helpers.h"
#include "core/app/application_state.h"
#include "core/app/sound_cues.h"
#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "core/play/play_outcome.h"
#include "gui/controls/ct_lamp.h"
#include "gui/controls/cue_player.h"
#include "gui/controls/l_button.h"
#include "gui/controls/mola.h"
#include "gui/play/game_table.h"
#include "gui/play/main_window.h"
#include "gui/play/message_strip.h"
#include "temp_dir.h"

namespace zunta::testing {

inline constexpr int kWait = 15000;  // how long a test waits for a timer of the window, at most

// Records the cue names it is asked to play.
class RecordingPlayer final : public CuePlayer {
 public:
  void PlayCue(const std::string& name) override { names.push_back(name); }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  std::vector<std::string> names;
};

// A game a test writes into its program folder: subtitle, identifier and its definitions, the
// parts of each separated by CR LF.
struct TestGame {
  std::string subtitle;
  std::string id;
  std::vector<std::string> tasks;
};

// A program folder with games, its stores and settings, scanned into the application state.
class PlayFolderTest : public ::testing::Test {
 protected:
  void Prepare(const std::vector<TestGame>& games, int32_t allSwitches) {
    state.AppFolder = dir.Folder();
    state.DataFolder = state.AppFolder + "Data/";
    state.TwipsPerPixelX = 15;
    state.TwipsPerPixelY = 15;
    for (size_t i = 0; i < games.size(); ++i) WriteGame(i + 1, games[i]);
    state.Ini.File(state.AppFolder + "ZUNTA.ini");
    state.SoundSwitches.fill(allSwitches);
    state.SoundCues = BuildSoundCues(state.SoundSwitches);
    state.Users.SetPath(state.AppFolder + "vusers.ctr");
    ASSERT_TRUE(state.Users.Init().Ok());
    state.Results.SetPath(state.AppFolder + "vgames.ctr");
    ASSERT_TRUE(state.Results.Init().Ok());
    state.CurrentUser = "Кира";
    state.Random.Seed(2008);
    ASSERT_EQ(ScanGameLibrary(state.DataFolder, state.Game, state.GameFolders, {}),
              static_cast<int>(games.size()));
  }

  void WriteGame(size_t number, const TestGame& wanted) {
    ZUNTAGame game;
    game.SetSubtitle(wanted.subtitle);
    game.SetQuestion("Соберите определение");
    game.SetTFont("Times New Roman");
    game.SetTSize(16);
    game.SetTime5(2.5f);
    game.SetID(wanted.id);
    for (const std::string& task : wanted.tasks) game.AddTask(task);
    const auto folder = dir.Path() / "Data" / ("00" + std::to_string(number) + "-game");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(game.Store((folder / "index.vlk").string()));
  }

  struct Stat {
    bool found = false;
    int64_t best = 0;
    int32_t grade = 0;
    int32_t wins = 0;
  };
  Stat StoredFor(const std::string& nick, const std::string& id) {
    Currency best;
    Currency average;
    Stat stat;
    stat.found =
        state.Results.GetStat(nick, id, best, average, stat.grade, stat.wins).Ok() && stat.wins > 0;
    stat.best = best.RoundToWhole();
    return stat;
  }

  TempDir dir;
  ApplicationState state;
};

// The main window on such a folder with a clock the test steps, opened and idle.
class MainWindowTest : public PlayFolderTest {
 protected:
  void Open(const std::vector<TestGame>& games, int32_t allSwitches = 0) {
    Prepare(games, allSwitches);
    window = std::make_unique<MainWindow>(state, MainWindow::Collaborators{&sounds, &times, {}});
    window->SetDocumentOpener(openDocument);
    window->TimeBar()->SetClock([this] { return clock.Now(); });
    window->TableLoad(1, false);
    window->show();
    ZUNTA_WAIT_EQ(window->State(), PlayState::Idle, kWait);
  }

  // Starts a play with F5 and waits for its first try and for the time bar to count from the
  // clock's present reading.
  void StartPlay() {
    const int counted = times.Count("RANGES");
    QTest::keyClick(window.get(), Qt::Key_F5);
    ZUNTA_WAIT_EQ(window->State(), PlayState::FirstTry, kWait);
    ZUNTA_WAIT_EQ(times.Count("RANGES"), counted + 1, kWait);
  }

  // The visible, active part tile showing `text`, other than `besides`.
  Mola* TileShowing(const std::string& text, Mola* besides = nullptr) const {
    GameTable* table = window->Table();
    for (int32_t i = 1; i <= table->PartTileCount(); ++i) {
      Mola* tile = table->PartTile(i);
      if (tile != besides && tile->isVisible() && tile->Active() &&
          tile->Caption().toStdString() == text) {
        return tile;
      }
    }
    return nullptr;
  }

  static void Press(Mola* tile, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_NE(tile, nullptr);
    SendMouse(*tile, QEvent::MouseButtonPress, {4, 4}, button, button);
    SendMouse(*tile, QEvent::MouseButtonRelease, {4, 4}, button, Qt::NoButton);
  }

  // Presses the due part of the definition on the table until `definitions` are done.
  void PressRightParts(int definitions) {
    for (int d = 0; d < definitions; ++d) {
      const std::vector<std::string> parts = window->Table()->Parts();
      for (const std::string& part : parts) Press(TileShowing(part));
    }
  }

  // Lets the time bar read `seconds` from the clock.
  void ElapseSeconds(double seconds) {
    clock.SetSeconds(seconds);
    const int64_t hundredths = static_cast<int64_t>(seconds * 100 + 0.5);
    ZUNTA_WAIT_UNTIL(window->TimeBar()->TimeElapsed() >= hundredths, kWait);
  }

  RecordingPlayer sounds;
  RecordingPlayer times;
  // The documents the window asked the desktop to open; the desktop opens them while
  // `desktopOpens` holds.
  std::vector<QString> documents;
  bool desktopOpens = true;
  std::function<bool(const QString&)> openDocument = [this](const QString& file) {
    documents.push_back(file);
    return desktopOpens;
  };
  SteppedClock clock;
  std::unique_ptr<MainWindow> window;
};

inline const std::string kGameId = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

}  // namespace zunta::testing
