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
#include <exception>
#include <memory>
#include <utility>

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
#include "core/app/window_position.h"
#include "core/app/xdg_folders.h"
#include "core/files/program_files.h"
#include "core/game/game_library.h"
#include "core/game/game_publishing.h"
#include "core/play/play_outcome.h"
#include "core/players/pending_results.h"
#include "core/players/player_list.h"
#include "core/players/win_storage.h"
#include "core/store/store_error_reason.h"
#include "core/text/text_order.h"
#include "gui/app/deferred_cue_player.h"
#include "gui/app/font_preload.h"
#include "gui/app/net_folder_check.h"
#include "gui/app/settings_dialog.h"
#include "gui/app/sound_module.h"
#include "gui/controls/l_button.h"
#include "gui/controls/png_picture.h"
#include "gui/game/games_dialog.h"
#include "gui/play/main_window.h"
#include "gui/players/stats_dialog.h"
#include "gui/players/users_dialog.h"
#include "gui/ui/about_dialog.h"
#include "gui/ui/dialog_placement.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/program_fonts.h"

namespace zunta {

namespace {

void ProcessPendingMessages() {
  QCoreApplication::processEvents();
}

// Everything the program holds while it runs; start-up makes it and the main window's unloading
// ends it.
class Program final : public RunningProgram {
 public:
  ApplicationState& State() override { return *state; }
  MainWindow& Window() override { return *window; }

  std::unique_ptr<ApplicationState> state = std::make_unique<ApplicationState>();
  std::unique_ptr<DeferredCuePlayer> sounds;
  std::unique_ptr<DeferredCuePlayer> timeSounds;
  std::unique_ptr<MainWindow> window;
  // Made when the game list is first opened, then only hidden between uses: a start that never
  // opens it does not pay for a list of the whole library.
  std::unique_ptr<GamesDialog> games;
  std::function<void(const QString&)> tell;
  std::function<bool(const QString&)> ask;
};

// The folders come from the early start; an installed program may not write beside itself, so
// its settings and results may live in the user's own folder.
void ProbeFolders(ApplicationState& state, const EarlyStart& early, const Program& program) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpiX = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  const double dpiY = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  state.TwipsPerPixelX = TwipsPerPixel(dpiX);
  state.TwipsPerPixelY = TwipsPerPixel(dpiY);
  state.Locations = early.Locations();
  state.AppFolder = state.Locations.AppFolder;
  state.DataFolder = state.Locations.DataFolder;
  if (state.Locations.Error != 0) {
    program.tell(QString::fromStdString(DataLocationsProblem(state.Locations)));
  }
}

// The settings file, the identifier, the switches and the cue table.
void LoadSettings(ApplicationState& state) {
  state.Ini.File(state.Locations.SettingsFile());
  state.ApplicationId = LoadApplicationId(state.Ini);
  LoadSettingsTable(state.SoundCaptions, state.SoundKeys);
  state.SoundSwitches = LoadSoundSwitches(state.Ini, VoiceLocked);
  state.SoundCues = BuildSoundCues(state.SoundSwitches);
  state.ExtraParts = ReadExtraParts(state.Ini);
}

// How every store waits for a file that another machine holds: the windows kept alive, and the
// main window's line that says so after a second; no wait beyond `deadline` when it is set.
void SetLockWaits(ApplicationState& state, MainWindow& window, const std::optional<LockWait>& given,
                  std::optional<LockWait::Clock::time_point> deadline) {
  LockWait wait = given.value_or(LockWait());
  wait.processMessages = ProcessPendingMessages;
  wait.deadline = deadline;
  wait.waiting = [&window, also = std::move(wait.waiting)](bool waiting) {
    window.ShowStoreWait(waiting);
    if (also) also(waiting);
  };
  state.Users.SetLockWait(wait);
  state.Results.SetLockWait(wait);
  state.Pending.SetLockWait(wait);
}

// A yes/no question in a plain-text box, No the default.
bool AskPlainQuestion(const char* title, const QString& question) {
  QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// The moment the start's waits end: one wait's limit from now.
LockWait::Clock::time_point StartDeadline(const std::optional<LockWait>& given) {
  const LockWait wait = given.value_or(LockWait());
  return (wait.now ? wait.now() : LockWait::Clock::now()) + wait.limit;
}

// Points both stores at `folder` (ending in a separator). The first failure of their Init, if
// any: a file held by another computer is said in the window, other failures show where they
// matter (a win that waits here, a pseudonym that is not added).
std::optional<StoreError> MoveStores(ApplicationState& state, const std::string& folder) {
  state.Users.SetPath(folder + std::string(kPlayersFileName));
  const auto users = state.Users.Init();
  state.Results.SetPath(folder + std::string(kResultsFileName));
  const auto results = state.Results.Init();
  if (!users.Ok()) return users.Error();
  if (!results.Ok()) return results.Error();
  return std::nullopt;
}

// Says in the window that a shared file stayed held by another computer, when it did.
void SayIfHeld(MainWindow& window, const std::optional<StoreError>& failure) {
  if (!failure || !HeldElsewhere(*failure)) return;
  window.Message(QString::fromStdString(StoreErrorReason(*failure)), kColorWrong, 6000);
}

// The players and results files, in the network folder when it is chosen and can be reached.
std::optional<StoreError> OpenStores(ApplicationState& state, const Program& program) {
  state.NetFolder = ReadNetFolder(state.Ini);
  std::string folder = state.Locations.WritableFolder;
  state.NetGame = false;
  if (state.SoundSwitches[kSwitchUseNetPath] != 0 && !state.NetFolder.empty()) {
    if (!CheckNetFolder(state, state.NetFolder, nullptr, kNetFolderTimeout, program.tell).empty()) {
      folder = state.NetFolder;
    }
  }
  return MoveStores(state, folder);
}

// The wins that waited on this machine go into the results file now in use, and the record
// lines follow; what the file cannot take yet waits on.
void FlushPendingWins(ApplicationState& state, MainWindow& window) {
  if (FlushPendingWins(state.Results, state.Pending).Written > 0) window.SetLocalRecord();
}

// The saved position, or the centred one where the saved one would leave the window's title bar
// out of reach.
void PlaceWindow(const ApplicationState& state, QWidget& window) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QSize size = primary != nullptr ? primary->size() : QSize(1024, 768);
  const double tx = state.TwipsPerPixelX > 0 ? state.TwipsPerPixelX : 15.0;
  const double ty = state.TwipsPerPixelY > 0 ? state.TwipsPerPixelY : 15.0;
  const WindowPosition centred{CentredPosition(size.width() * tx, window.width() * tx),
                               CentredPosition(size.height() * ty, window.height() * ty)};
  std::vector<ScreenArea> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const PixelPoint at =
      ChooseWindowPosition(ReadWindowPosition(state.Ini, centred.Left, centred.Top), centred, tx,
                           ty, window.width(), screens);
  window.move(at.X, at.Y);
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
// the network folder (after a check that never freezes on a silent share), the wins that waited
// written where the results now go, the status and record lines and the pseudonym; after Cancel
// too.
void OpenSettingsDialog(MainWindow& window, ApplicationState& state, const Program& program) {
  SettingsChange change;
  const int extras = state.ExtraParts;
  {
    SettingsDialog dialog(state, &window);
    PlaceOver(dialog, window, 240, state.TwipsPerPixelX, state.TwipsPerPixelY);
    dialog.exec();
    change = dialog.Change();
  }
  ProcessPendingMessages();
  state.SoundCues = BuildSoundCues(state.SoundSwitches);
  if (state.ExtraParts != extras) window.LayOutTableAgain();
  if (change.Move == StoreMove::ToLocalFolder) {
    SayIfHeld(window, MoveStores(state, change.StoreFolder));
    state.NetGame = false;
    window.SetNetStatus(false);
  } else if (change.NeedsNetCheck() &&
             !CheckNetFolder(state, change.StoreFolder, nullptr, kNetFolderTimeout, program.tell)
                  .empty()) {
    SayIfHeld(window, MoveStores(state, change.StoreFolder));
    window.SetNetStatus(true);
  }
  ProcessPendingMessages();
  FlushPendingWins(state, window);
  window.SetLocalRecord();
  RecheckCurrentUser(window, state);
}

// The game list command: the chosen game is laid out with its time ranges.
void OpenGamesDialog(MainWindow& window, ApplicationState& state,
                     std::unique_ptr<GamesDialog>& made) {
  if (!made) {
    made = std::make_unique<GamesDialog>(state, &window);
    made->GetGames();
  }
  GamesDialog& games = *made;
  PlaceOver(games, window, 0, state.TwipsPerPixelX, state.TwipsPerPixelY);
  games.FindGame(state.GameFolders[static_cast<size_t>(state.CurrentGameIndex)].Subtitle);
  games.exec();
  const int chosen = games.GameIndex();
  if (chosen == 0 || chosen == state.CurrentGameIndex) return;
  window.TableLoad(chosen, true);
  window.SetTimeRanges();
}

void ConnectDialogs(MainWindow& window, ApplicationState& state, Program& program) {
  std::unique_ptr<GamesDialog>& games = program.games;
  window.SetDialogOpener(MainWindow::Dialog::kGames,
                         [&window, &state, &games] { OpenGamesDialog(window, state, games); });
  window.SetDialogOpener(MainWindow::Dialog::kSettings, [&window, &state, &program] {
    OpenSettingsDialog(window, state, program);
  });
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

// The library's games; a scan that failed on its thread counts as a library without any, so
// that the user is told and the program ends in order.
std::vector<GameEntry> TakeGames(EarlyStart& early) {
  try {
    return early.TakeGames();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

std::vector<std::string> ProgramArguments(const QApplication& application, int argc, char** argv) {
  std::vector<std::string> arguments;
#if defined(_WIN32)
  static_cast<void>(argc);
  static_cast<void>(argv);
  const QStringList all = application.arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
#else
  static_cast<void>(application);
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
#endif
  return arguments;
}

std::unique_ptr<RunningProgram> StartProgram(QApplication& application, EarlyStart& early,
                                             FontPreload& fonts,
                                             const std::vector<std::string>& arguments,
                                             StartHooks hooks) {
  fonts.Wait();
  LoadProgramFonts();
  application.setFont(ProgramFont("Tahoma", 8.25));
  PlainToolTips::Install();
  auto program = std::make_unique<Program>();
  program->tell = hooks.tell ? std::move(hooks.tell) : [](const QString& text) {
    ShowPlainMessage(nullptr, QMessageBox::Information, kProgramTitle, text);
  };
  program->ask = hooks.ask ? std::move(hooks.ask) : [](const QString& question) {
    return AskPlainQuestion(kProgramTitle, question);
  };
  ApplicationState& state = *program->state;
  state.Random.Seed(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  ProbeFolders(state, early, *program);
  const QString icon = QString::fromStdString(state.AppFolder + "zunta.png");
  application.setWindowIcon(QIcon(QPixmap::fromImage(ReadPng(icon))));
  RegisterFileType(kGameFileTypeName, kGameFileExtension, kGameFileDescription, icon.toStdString());
  LoadSettings(state);
  const QString programFolder = QString::fromStdString(state.AppFolder);
  const QString soundFolder =
      programFolder + QString::fromStdString(std::string(kSoundsFolderName) + "/");
  const DeferredCuePlayer::Maker makeSounds = [programFolder, soundFolder] {
    return SoundModule::MakePlayer(programFolder, soundFolder);
  };
  program->sounds = std::make_unique<DeferredCuePlayer>(makeSounds);
  program->timeSounds = std::make_unique<DeferredCuePlayer>(makeSounds);

  program->window = std::make_unique<MainWindow>(
      state, MainWindow::Collaborators{program->sounds.get(), program->timeSounds.get(),
                                       ProcessPendingMessages});
  MainWindow& window = *program->window;
  if (!state.Locations.WritableFolder.empty()) {
    state.Pending.SetPath(state.Locations.WritableFolder + std::string(PendingResults::kFileName));
  }
  window.setWindowTitle(kProgramTitle);
  // Sized for the screen before it is placed on it: the saved zoom, or smaller where that would
  // not fit the screen's free area; then kept inside that area.
  window.StartZoom(ReadWindowZoom(state.Ini));
  PlaceWindow(state, window);
  window.KeepOnScreen();
  // This machine's own pupil needs no shared file; the players file is asked once it is open.
  state.CurrentUser = ReadMachineUser(state.Ini);

  state.GameFolders = TakeGames(early);
  // Before the shared files are known, a new version may replace one of the user's own games.
  const OpenedGame opened = OpenGameFile(
      GameFileArgument(arguments), state.Locations, state.Game, state.GameFolders,
      GameReplacing{{}, [&program](const GameEntry& listed, const GameEntry&) {
                      return program->ask(QString::fromStdString(ReplaceQuestionText(listed)));
                    }});
  if (!opened.Message.empty()) program->tell(QString::fromStdString(opened.Message));
  if (state.GameFolders.size() <= 1) {
    program->tell(QStringLiteral("Не найдено ни одной игры."));
    return nullptr;
  }
  // The game is local: it is on the table before any shared file is opened, and the window shows
  // before them too, so that a file another machine holds keeps no pupil in front of nothing.
  window.TableLoad(opened.Index > 0 ? opened.Index : 1, false);
  window.show();
  // The sound system is asked for its devices once the window shows, not before.
  QTimer::singleShot(0, &window, [raw = program.get()] {
    raw->sounds->Prepare();
    raw->timeSounds->Prepare();
  });
  ConnectDialogs(window, state, *program);

  // A file that another computer holds costs the start one wait, not one per store call.
  SetLockWaits(state, window, hooks.lockWait, StartDeadline(hooks.lockWait));
  const std::optional<StoreError> opening = OpenStores(state, *program);
  // The class folder's games, known once the stores are in it, come after the others.
  if (!ClassLibraryOf(state).empty()) {
    ListClassGames(state, ProcessPendingMessages);
    if (program->games) program->games->GetGames();
  }
  if (state.CurrentUser.empty()) state.CurrentUser = state.Users.Current();
  if (state.CurrentUser.empty()) state.CurrentUser = std::string(LRNUsers::kBuiltIn);
  window.ShowCurrentUser();
  RecheckCurrentUser(window, state);
  FlushPendingWins(state, window);
  window.SetLocalRecord();
  const bool offerUsers = state.SoundSwitches[kSwitchShowUsers] != 0 && state.Users.Count() > 0;
  SetLockWaits(state, window, hooks.lockWait, std::nullopt);
  SayIfHeld(window, opening);
  if (offerUsers) OpenUsersDialog(window, state);
  window.SetNetStatus(state.NetGame);
  window.StartButton()->setFocus();
  return program;
}

int RunProgram(QApplication& application, EarlyStart& early, FontPreload& fonts,
               const std::vector<std::string>& arguments) {
  const std::unique_ptr<RunningProgram> program =
      StartProgram(application, early, fonts, arguments);
  if (!program) return 0;
  QObject::connect(&program->Window(), &MainWindow::Unloaded, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  return application.exec();
}

}  // namespace zunta
