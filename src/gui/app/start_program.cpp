#include "gui/app/start_program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>

#include "core/app/application_state.h"
#include "core/app/build_config.h"
#include "core/app/class_library.h"
#include "core/app/early_start.h"
#include "core/app/environment.h"
#include "core/app/file_type.h"
#include "core/app/opened_game.h"
#include "core/app/program_title.h"
#include "core/app/saved_settings.h"
#include "core/app/settings_change.h"
#include "core/app/settings_keys.h"
#include "core/app/sound_cues.h"
#include "core/app/xdg_folders.h"
#include "core/files/program_files.h"
#include "core/game/game_library.h"
#include "core/game/game_publishing.h"
#include "core/players/player_list.h"
#include "core/text/text_order.h"
#include "gui/app/deferred_cue_player.h"
#include "gui/app/font_preload.h"
#include "gui/app/net_folder_check.h"
#include "gui/app/settings_dialog.h"
#include "gui/app/sound_player.h"
#include "gui/controls/l_button.h"
#include "gui/controls/png_picture.h"
#include "gui/game/games_dialog.h"
#include "gui/play/main_window.h"
#include "gui/players/stats_dialog.h"
#include "gui/players/users_dialog.h"
#include "gui/ui/about_dialog.h"
#include "gui/ui/dialog_placement.h"
#include "gui/ui/program_fonts.h"

namespace zunta {

namespace {

void ProcessPendingMessages() {
  QCoreApplication::processEvents();
}

// Everything the program holds while it runs; start-up makes it and the main window's unloading
// ends it.
struct Program {
  std::unique_ptr<ApplicationState> state = std::make_unique<ApplicationState>();
  std::unique_ptr<DeferredCuePlayer> sounds;
  std::unique_ptr<DeferredCuePlayer> timeSounds;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<GamesDialog> games;  // made once, only hidden between uses
};

// The folders come from the early start; an installed program may not write beside itself, so
// its settings and results may live in the user's own folder.
void ProbeFolders(ApplicationState& state, const EarlyStart& early) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpiX = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  const double dpiY = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  state.TwipsPerPixelX = TwipsPerPixel(dpiX);
  state.TwipsPerPixelY = TwipsPerPixel(dpiY);
  state.Locations = early.Locations();
  state.AppFolder = state.Locations.AppFolder;
  state.DataFolder = state.Locations.DataFolder;
  if (state.Locations.Error != 0) {
    QMessageBox::warning(nullptr, kProgramTitle,
                         QString::fromStdString(DataLocationsProblem(state.Locations)));
  }
}

// The settings file, the identifier, the switches and the cue table.
void LoadSettings(ApplicationState& state) {
  state.Ini.File(state.Locations.SettingsFile());
  state.ApplicationId = LoadApplicationId(state.Ini);
  LoadSettingsTable(state.SoundCaptions, state.SoundKeys);
  state.SoundSwitches = LoadSoundSwitches(state.Ini, VoiceLocked);
  state.SoundCues = BuildSoundCues(state.SoundSwitches);
}

// Points both stores at `folder` (ending in a separator).
void MoveStores(ApplicationState& state, const std::string& folder) {
  state.Users.SetPath(folder + std::string(kPlayersFileName));
  (void)state.Users.Init();
  state.Results.SetPath(folder + std::string(kResultsFileName));
  (void)state.Results.Init();
}

// The question before a game file opened from elsewhere replaces an earlier version of its game.
bool AskToReplaceGame(const GameEntry& listed, const GameEntry&) {
  QMessageBox box(QMessageBox::Question, kProgramTitle,
                  QString::fromStdString(ReplaceQuestionText(listed)),
                  QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// The players and results files, in the network folder when it is chosen and can
// be reached.
void OpenStores(ApplicationState& state) {
  state.Users.SetMessageProcessing(ProcessPendingMessages);
  state.Results.SetMessageProcessing(ProcessPendingMessages);
  state.NetFolder = ReadNetFolder(state.Ini);
  std::string folder = state.Locations.WritableFolder;
  state.NetGame = false;
  if (state.SoundSwitches[kSwitchUseNetPath] != 0 && !state.NetFolder.empty()) {
    if (!CheckNetFolder(state, state.NetFolder).empty()) folder = state.NetFolder;
  }
  MoveStores(state, folder);
}

// The saved position, or the centred one, in twips.
void PlaceWindow(const ApplicationState& state, QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen != nullptr ? screen->size() : QSize(1024, 768);
  const double tx = state.TwipsPerPixelX > 0 ? state.TwipsPerPixelX : 15.0;
  const double ty = state.TwipsPerPixelY > 0 ? state.TwipsPerPixelY : 15.0;
  const int32_t centredLeft = CentredPosition(size.width() * tx, window.width() * tx);
  const int32_t centredTop = CentredPosition(size.height() * ty, window.height() * ty);
  const WindowPosition at = ReadWindowPosition(state.Ini, centredLeft, centredTop);
  window.move(static_cast<int>(at.Left / tx), static_cast<int>(at.Top / ty));
}

std::vector<std::string> ProgramArguments(const QApplication& application) {
  // Qt has taken its own options out of the list already.
  const QStringList all = application.arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  return arguments;
}

// The pseudonym command: the players dialog over the window, then the caption and the record
// lines for whoever was chosen.
void OpenUsersDialog(MainWindow& window, ApplicationState& state) {
  UsersDialog dialog(state, &window);
  PlaceOver(dialog, window, 300, state.TwipsPerPixelX, state.TwipsPerPixelY);
  dialog.exec();
  window.ShowCurrentUser();
  window.SetLocalRecord();
}

// The pseudonym checked against the players file (CheckCurrentUser), and shown again when that
// changed it.
void RecheckCurrentUser(MainWindow& window, ApplicationState& state) {
  const std::string checked = CheckCurrentUser(state.Users, state.CurrentUser);
  const bool changed = !SameText(checked, state.CurrentUser);
  state.CurrentUser = checked;
  if (changed) window.ShowCurrentUser();
}

// The settings command and its follow-up: the cue table, the stores moved between the local and
// the network folder (after a check that never freezes on a silent share), the status and record
// lines and the pseudonym; after Cancel too.
void OpenSettingsDialog(MainWindow& window, ApplicationState& state) {
  SettingsChange change;
  {
    SettingsDialog dialog(state, &window);
    PlaceOver(dialog, window, 240, state.TwipsPerPixelX, state.TwipsPerPixelY);
    dialog.exec();
    change = dialog.Change();
  }
  ProcessPendingMessages();
  state.SoundCues = BuildSoundCues(state.SoundSwitches);
  if (change.Move == StoreMove::ToLocalFolder) {
    MoveStores(state, change.StoreFolder);
    state.NetGame = false;
    window.SetNetStatus(false);
  } else if (change.NeedsNetCheck() && !CheckNetFolder(state, change.StoreFolder).empty()) {
    MoveStores(state, change.StoreFolder);
    window.SetNetStatus(true);
  }
  ProcessPendingMessages();
  window.SetLocalRecord();
  RecheckCurrentUser(window, state);
}

// The game list command: the chosen game is laid out with its time ranges.
void OpenGamesDialog(MainWindow& window, ApplicationState& state, GamesDialog& games) {
  PlaceOver(games, window, 0, state.TwipsPerPixelX, state.TwipsPerPixelY);
  games.FindGame(state.GameFolders[static_cast<size_t>(state.CurrentGameIndex)].Subtitle);
  games.exec();
  const int chosen = games.GameIndex();
  if (chosen == 0 || chosen == state.CurrentGameIndex) return;
  window.TableLoad(chosen, true);
  window.SetTimeRanges();
}

void ConnectDialogs(MainWindow& window, ApplicationState& state, GamesDialog& games) {
  window.SetDialogOpener(MainWindow::Dialog::kGames,
                         [&window, &state, &games] { OpenGamesDialog(window, state, games); });
  window.SetDialogOpener(MainWindow::Dialog::kSettings,
                         [&window, &state] { OpenSettingsDialog(window, state); });
  window.SetDialogOpener(MainWindow::Dialog::kAbout, [&window, &state] {
    AboutDialog dialog(state, &window);
    PlaceOver(dialog, window, 180, state.TwipsPerPixelX, state.TwipsPerPixelY);
    dialog.exec();
  });
  window.SetDialogOpener(MainWindow::Dialog::kUsers, [&window, &state, busy = false]() mutable {
    if (busy) return;
    busy = true;
    OpenUsersDialog(window, state);
    busy = false;
  });
  window.SetDialogOpener(MainWindow::Dialog::kStats, [&window, &state] {
    StatsDialog dialog(state, &window);
    PlaceOver(dialog, window, 600, state.TwipsPerPixelX, state.TwipsPerPixelY);
    dialog.exec();
  });
}

}  // namespace

int StartProgram(QApplication& application, EarlyStart& early, FontPreload& fonts) {
  fonts.Wait();
  LoadProgramFonts();
  application.setFont(ProgramFont("Tahoma", 8.25));
  Program program;
  ApplicationState& state = *program.state;
  state.Random.Seed(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  ProbeFolders(state, early);
  const QString icon = QString::fromStdString(state.AppFolder + "zunta.png");
  application.setWindowIcon(QIcon(QPixmap::fromImage(ReadPng(icon))));
  RegisterFileType(kGameFileTypeName, kGameFileExtension, kGameFileDescription, icon.toStdString());
  LoadSettings(state);
  const QString soundFolder =
      QString::fromStdString(state.AppFolder + std::string(kSoundsFolderName) + "/");
  const DeferredCuePlayer::Maker makeSounds = [soundFolder]() -> std::unique_ptr<CuePlayer> {
    return SoundPlayer::Create(soundFolder);
  };
  program.sounds = std::make_unique<DeferredCuePlayer>(makeSounds);
  program.timeSounds = std::make_unique<DeferredCuePlayer>(makeSounds);
  OpenStores(state);

  program.window = std::make_unique<MainWindow>(
      state, MainWindow::Collaborators{program.sounds.get(), program.timeSounds.get(),
                                       ProcessPendingMessages});
  MainWindow& window = *program.window;
  program.games = std::make_unique<GamesDialog>(state, &window);
  window.setWindowTitle(kProgramTitle);
  PlaceWindow(state, window);
  state.CurrentUser = state.Users.Current();
  if (state.CurrentUser.empty()) state.CurrentUser = std::string(LRNUsers::kBuiltIn);

  state.GameFolders = early.TakeGames();
  ListClassGames(state, ProcessPendingMessages);
  const OpenedGame opened =
      OpenGameFile(GameFileArgument(ProgramArguments(application)), state.Locations, state.Game,
                   state.GameFolders, ReplacingFor(state, AskToReplaceGame));
  if (!opened.Message.empty()) {
    QMessageBox::information(nullptr, kProgramTitle, QString::fromStdString(opened.Message));
  }
  if (state.GameFolders.size() <= 1) {
    QMessageBox::information(nullptr, kProgramTitle, "Не найдено ни одной игры.");
    return 0;
  }
  program.games->GetGames();
  window.TableLoad(opened.Index > 0 ? opened.Index : 1, false);
  RecheckCurrentUser(window, state);
  window.show();
  // The sound system is asked for its devices once the window shows, not before.
  QTimer::singleShot(0, &window, [&program] {
    program.sounds->Prepare();
    program.timeSounds->Prepare();
  });
  ConnectDialogs(window, state, *program.games);
  if (state.Users.Count() > 0 && state.SoundSwitches[kSwitchShowUsers] != 0) {
    OpenUsersDialog(window, state);
  }
  window.SetNetStatus(state.NetGame);
  window.StartButton()->setFocus();

  QObject::connect(&window, &MainWindow::Unloaded, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  return application.exec();
}

}  // namespace zunta
