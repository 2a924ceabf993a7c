// The program's real start on a test folder: where the players and results files are taken from,
// which pseudonym is current, what the status and record lines say, which games are listed, and
// that the window stands before any shared file is opened.
#include "gui/app/start_program.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../core/players/store_bytes.h"
#include "core/app/application_state.h"
#include "core/app/build_config.h"
#include "core/app/early_start.h"
#include "core/app/pini_file.h"
#include "core/app/sound_cues.h"
#include "core/game/zunta_game.h"
#include "gui/app/font_preload.h"
#include "gui/controls/l_button.h"
#include "gui/play/main_window.h"
#include "gui/play/message_strip.h"
#include "gui/players/users_dialog.h"
#include "locking_child.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kFirstId = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kOwnId = "FEDCBA9876543210FEDCBA9876543210";

void WriteGame(const fs::path& folder, const std::string& subtitle, const std::string& id) {
  fs::create_directories(folder);
  ZUNTAGame game;
  game.SetSubtitle(subtitle);
  game.SetQuestion("Соберите определение");
  game.SetTFont("Times New Roman");
  game.SetTSize(16);
  game.SetTime5(2.5f);
  game.SetID(id);
  game.AddTask("часть один\r\nчасть два");
  ASSERT_TRUE(game.Store((folder / "index.vlk").string()));
}

// A program folder with one game and a settings file; the desktop's folders below it too, so
// that the start registers its file type there and nowhere else.
class StartProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "home" / "share").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir / "system").c_str(), 1);
    WriteGame(dir / "program" / "Data" / "001-first", "Первая игра", kFirstId);
    locations.AppFolder = (dir / "program").string() + "/";
    locations.DataFolder = locations.AppFolder + "Data/";
    locations.WritableFolder = locations.AppFolder;
    // The players dialog at start is modal: only the test that looks at it lets it open.
    Settings().WriteLong("Sounds", "ShowUsers", 0);
  }

  PIniFile Settings() const { return PIniFile(locations.SettingsFile()); }

  // Starts the program on the folder; the messages it would show are kept instead.
  void Start(const std::vector<std::string>& arguments = {}, EarlyStart::Scan scan = {},
             std::optional<LockWait> wait = std::nullopt) {
    EarlyStart early(locations, std::move(scan));
    FontPreload fonts;
    StartHooks hooks;
    hooks.tell = [this](const QString& text) { told.push_back(text.toStdString()); };
    hooks.ask = [this](const QString& question) {
      asked.push_back(question.toStdString());
      return replaceAnswer;
    };
    hooks.lockWait = std::move(wait);
    program = StartProgram(*qApp, early, fonts, arguments, std::move(hooks));
  }

  ApplicationState& State() { return program->State(); }
  MainWindow& Window() { return program->Window(); }

  TempDir dir;
  DataLocations locations;
  std::vector<std::string> told;
  std::vector<std::string> asked;
  bool replaceAnswer = false;
  std::unique_ptr<RunningProgram> program;
};

// The network folder is used when switch 15 is on, a folder is set, and it answers; otherwise
// the local folder, with the user told when the chosen folder does not answer (and the switch
// off for the rest of the run). The status line says which.
TEST_F(StartProgramTest, TheNetworkFolderIsChosenBySwitchFifteenAndItsCheck) {
  const fs::path net = dir / "net";
  fs::create_directory(net);
  const struct {
    const char* name;
    bool switchOn;
    std::string folder;
    bool network;
    bool toldUnreachable;
  } cases[] = {
      {"on and reachable", true, net.string(), true, false},
      {"on, not reachable", true, (dir / "gone").string(), false, true},
      {"off, with a folder", false, net.string(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PIniFile ini = Settings();
    ini.WriteString("2008 Quarn ZUNTA", "NetPath", c.folder);
    ini.WriteLong("Sounds", "UseNetPath", c.switchOn ? 1 : 0);
    told.clear();
    Start();
    ASSERT_NE(program, nullptr);
    const std::string folder = c.network ? net.string() + "/" : locations.AppFolder;
    EXPECT_EQ(State().Users.Path(), folder + "vusers.ctr");
    EXPECT_EQ(State().Results.Path(), folder + "vgames.ctr");
    EXPECT_EQ(State().NetGame, c.network);
    EXPECT_EQ(Window().NetStatusText().toStdString(), c.network ? "Игра в сети" : "Локальная игра");
    EXPECT_EQ(!told.empty() && told[0].starts_with("Сетевой адрес игры сейчас недоступен."),
              c.toldUnreachable);
    if (c.toldUnreachable) {
      EXPECT_EQ(State().SoundSwitches[kSwitchUseNetPath], 0);
    }
    program.reset();
    fs::remove(net / "vusers.ctr");
    fs::remove(net / "vgames.ctr");
  }
}

// The pseudonym: this machine's own when it has one, else the players file's last one, else the
// built-in one; a pseudonym the players file no longer holds gives the built-in one, and the
// caption says who plays (in the letter case it was asked for when only that differs).
TEST_F(StartProgramTest, TheCurrentPseudonymIsTheMachinesOwnThenThePlayersFiles) {
  using namespace testing;
  WriteFileBytes(dir / "program" / "vusers.ctr",
                 Header(TextValue(kKira)) + TextArray({kZunta, kKira, kMila}));
  const struct {
    const char* name;
    std::string machine;  // this machine's own, "" for none
    std::string current;
    std::string shown;
  } cases[] = {
      {"the players file's last", "", "Кира", "Кира"},
      {"this machine's own", "Мила", "Мила", "Мила"},
      {"this machine's own, in the players file's letter case", "МИЛА", "Мила", "МИЛА"},
      {"one the players file no longer holds", "Лада", "Зунта", "Зунта"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(locations.SettingsFile());
    // No players dialog at start: it would choose a pseudonym of its own.
    Settings().WriteLong("Sounds", "ShowUsers", 0);
    if (!c.machine.empty()) Settings().WriteString("Main", "User", c.machine);
    Start();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(State().CurrentUser, c.current);
    EXPECT_EQ(Window().TitleText().toStdString(), "2008 Quarn ZUNTA — (" + c.shown + ")");
    EXPECT_EQ(Window().windowTitle(), Window().TitleText());
    program.reset();
  }
}

// With players in the file and the start-up switch on (its default), the players dialog is
// offered at start, and the pseudonym chosen there plays; with the switch off it is not.
TEST_F(StartProgramTest, ThePlayersDialogIsOfferedAtStart) {
  using namespace testing;
  WriteFileBytes(dir / "program" / "vusers.ctr",
                 Header(TextValue(kKira)) + TextArray({kZunta, kKira, kMila}));
  for (const bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "switch on" : "switch off");
    fs::remove(locations.SettingsFile());
    if (!offered) Settings().WriteLong("Sounds", "ShowUsers", 0);
    int shown = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
      auto* dialog = qobject_cast<UsersDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      ++shown;
      dialog->FindUser("Мила");
      emit dialog->OkButton()->Click();
    });
    answer.start(20);
    Start();
    answer.stop();
    ASSERT_NE(program, nullptr);
    // A build that locks the switches never offers it.
    const bool shows = offered && !VoiceLocked;
    EXPECT_EQ(shown, shows ? 1 : 0);
    EXPECT_EQ(State().CurrentUser, shows ? "Мила" : "Кира");
    EXPECT_EQ(Window().TitleText().toStdString(),
              std::string("2008 Quarn ZUNTA — (") + (shows ? "Мила" : "Кира") + ")");
    program.reset();
  }
}

// With switch 14 on and pseudonyms besides the built-in one, the players dialog is offered at
// start, over the window, once the players file is open; with either missing it is not (and never
// in a build that locks the switches).
TEST_F(StartProgramTest, ThePlayersDialogIsOfferedAtStartWhenSwitchFourteenIsOn) {
  using namespace testing;
  const struct {
    const char* name;
    bool switchOn;
    bool players;
    bool offered;
  } cases[] = {
      {"on, with players", true, true, !VoiceLocked},
      {"on, no players", true, false, false},
      {"off, with players", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir / "program" / "vusers.ctr", c.players ? Header() + TextArray({kZunta, kKira})
                                                             : Header() + TextArray({kZunta}));
    Settings().WriteLong("Sounds", "ShowUsers", c.switchOn ? 1 : 0);
    std::vector<std::string> offered;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&offered] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        offered.push_back(dialog->windowTitle().toStdString());
        dialog->close();
      }
    });
    closer.start();
    Start();
    closer.stop();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(offered,
              c.offered ? std::vector<std::string>{"Псевдонимы"} : std::vector<std::string>{});
    program.reset();
  }
}

// The user's own games follow the shipped ones in the list; a scan that fails counts as a
// library without games: the user is told and the program does not start.
TEST_F(StartProgramTest, TheUsersOwnGamesAreListedAndAFailedScanIsNoGames) {
  locations.WritableFolder = (dir / "user").string() + "/";
  locations.UserDataFolder = locations.WritableFolder + "Data/";
  WriteGame(dir / "user" / "Data" / "001-own", "Своя игра", kOwnId);
  Start();
  ASSERT_NE(program, nullptr);
  ASSERT_EQ(State().GameFolders.size(), 3u);
  EXPECT_EQ(State().GameFolders[1].Subtitle, "Первая игра");
  EXPECT_EQ(State().GameFolders[2].Subtitle, "Своя игра");
  EXPECT_EQ(State().Results.Path(), locations.WritableFolder + "vgames.ctr");
  program.reset();

  Start({}, [](const DataLocations&) -> std::vector<GameEntry> {
    throw std::runtime_error("the disk went away");
  });
  EXPECT_EQ(program, nullptr);
  EXPECT_EQ(told, std::vector<std::string>{"Не найдено ни одной игры."});
}

// The settings' follow-up rebuilds the cue table from the switches, after Cancel too.
TEST_F(StartProgramTest, TheCueTableIsBuiltAgainAfterTheSettings) {
  Start();
  ASSERT_NE(program, nullptr);
  const SoundCueTable before = State().SoundCues;
  State().SoundSwitches[kSwitchSoundFemale] = 1;
  State().SoundSwitches[kSwitchLoadAsStart] = 1;
  ASSERT_NE(BuildSoundCues(State().SoundSwitches), before);
  // The dialog is closed as soon as it is up, as Cancel or Esc would close it.
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
  });
  closer.start();
  QTest::keyClick(&Window(), Qt::Key_F12);
  closer.stop();
  EXPECT_EQ(State().SoundCues, BuildSoundCues(State().SoundSwitches));
}

// The window stands, with its game, before any shared file is opened: a results file that another
// computer holds makes the start wait in front of the window, which says so, and give up after the
// wait; a saved position off every screen opens the window centred; the wins that waited on this
// machine go into the results file, and the record lines show them.
TEST_F(StartProgramTest, TheWindowStandsBeforeTheSharedFilesAndTheWaitingWinsGoIn) {
  {
    LRNSesss results;
    results.SetPath(locations.AppFolder + "vgames.ctr");
    ASSERT_TRUE(results.Init().Ok());
    PendingResults pending;
    pending.SetPath(locations.AppFolder + "vpending.ctr");
    ASSERT_TRUE(pending.Add("Зунта", kFirstId, Currency::FromWhole(420), 5).Ok());
  }
  PIniFile ini = Settings();
  ini.WriteLong("Main", "Left", INT32_MIN);
  ini.WriteLong("Main", "Top", INT32_MIN);
  auto child = std::make_unique<testing::LockingChild>(dir / "program" / "vgames.ctr", F_WRLCK);
  ASSERT_TRUE(child->Locked());
  LockWait wait;
  LockWait::Clock::time_point now{};
  wait.now = [&now] { return now; };
  wait.pause = [&now](std::chrono::microseconds pause) { now += pause; };
  bool shownWhileWaiting = false;
  std::string lineWhileWaiting;
  int waits = 0;
  wait.waiting = [&](bool waiting) {
    if (!waiting) return;
    ++waits;
    MainWindow* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      window = window != nullptr ? window : qobject_cast<MainWindow*>(top);
    }
    shownWhileWaiting =
        window != nullptr && window->isVisible() && window->SubtitleText() == "Первая игра";
    if (window != nullptr) lineWhileWaiting = window->Strip()->Text().toStdString();
    // The other computer lets go once this start has waited for it once.
    child->Release();
  };
  Start({}, {}, wait);
  ASSERT_NE(program, nullptr);
  EXPECT_GE(waits, 1);
  EXPECT_TRUE(shownWhileWaiting);
  EXPECT_EQ(lineWhileWaiting, "Общий файл занят другим компьютером, ждём…");
  EXPECT_FALSE(Window().Strip()->isVisible());
  const QPoint at = Window().pos();
  EXPECT_GT(at.x(), -100);
  EXPECT_GT(at.y(), -100);
  EXPECT_EQ(Window().GameRecordText().toStdString(), "Рекорд игры: 4,20 (Зунта)");
  const auto waiting = State().Pending.Wins();
  ASSERT_TRUE(waiting.Ok());
  EXPECT_TRUE(waiting.Value().empty());
}

// A results file that another computer holds for good costs the start one wait in all, not one per
// store call, and the window then says why the results cannot be read or stored there.
TEST_F(StartProgramTest, AFileHeldForGoodCostsTheStartOneWait) {
  {
    LRNSesss results;
    results.SetPath(locations.AppFolder + "vgames.ctr");
    ASSERT_TRUE(results.Init().Ok());
  }
  testing::LockingChild child(dir / "program" / "vgames.ctr", F_WRLCK);
  ASSERT_TRUE(child.Locked());
  LockWait wait;
  LockWait::Clock::time_point now{};
  wait.now = [&now] { return now; };
  wait.pause = [&now](std::chrono::microseconds pause) { now += pause; };
  Start({}, {}, wait);
  ASSERT_NE(program, nullptr);
  const auto waited = now - LockWait::Clock::time_point{};
  EXPECT_GE(waited, std::chrono::seconds(30));
  EXPECT_LT(waited, std::chrono::seconds(31));
  EXPECT_TRUE(Window().Strip()->isVisible());
  EXPECT_EQ(Window().Strip()->Text().toStdString(),
            "Невозможно открыть файл данных: общий файл занят другим компьютером");
  EXPECT_EQ(Window().GameRecordText().toStdString(), "Рекорд игры: нет");
}

// A game file named in Windows-1251 bytes on the command line is opened and laid out first.
TEST_F(StartProgramTest, AGameFileNamedInWindows1251IsOpened) {
  const fs::path outside = dir / "downloads";
  WriteGame(outside / "tmp", "Химия", kOwnId);
  const fs::path file = outside / "\xD5\xE8\xEC\xE8\xFF.vlk";  // «Химия.vlk»
  fs::rename(outside / "tmp" / "index.vlk", file);
  Start({file.string()});
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_EQ(Window().SubtitleText().toStdString(), "Химия");
}

// With the stores in the network folder, the class folder's games are listed after the others,
// the same rules kept (a subtitle already listed hides the class's game); without it, not.
TEST_F(StartProgramTest, TheClassFoldersGamesComeLastWithTheNetworkFolder) {
  const fs::path net = dir / "net";
  WriteGame(net / "Data" / "001-class", "Игра класса", kOwnId);
  WriteGame(net / "Data" / "002-same", "первая игра", "00000000000000000000000000000001");
  PIniFile ini = Settings();
  ini.WriteString("2008 Quarn ZUNTA", "NetPath", net.string());
  ini.WriteLong("Sounds", "UseNetPath", 1);
  Start();
  ASSERT_NE(program, nullptr);
  ASSERT_TRUE(State().NetGame);
  ASSERT_EQ(State().GameFolders.size(), 3u);
  EXPECT_EQ(State().GameFolders[1].Subtitle, "Первая игра");
  EXPECT_EQ(State().GameFolders[2].Subtitle, "Игра класса");
  EXPECT_EQ(State().GameFolders[2].Folder, net.string() + "/Data/001-class");
  program.reset();

  ini.WriteLong("Sounds", "UseNetPath", 0);
  Start();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(State().GameFolders.size(), 2u);
}

// A game file with the identifier of a game of a library the user may write is a new version:
// the program asks «Заменить игру «…» новой версией?» and replaces the game in place on yes, and
// opens it unchanged on no.
TEST_F(StartProgramTest, ANewVersionOfAGameAsksToReplaceIt) {
  const fs::path outside = dir / "downloads";
  WriteGame(outside / "fixed", "Первая игра", kFirstId);
  ZUNTAGame fixed;
  ASSERT_TRUE(fixed.Read((outside / "fixed" / "index.vlk").string()));
  fixed.AddTask("часть три\r\nчасть четыре");
  ASSERT_TRUE(fixed.Store((outside / "fixed" / "index.vlk").string()));
  const std::string before =
      testing::ReadFileBytes(dir / "program" / "Data" / "001-first" / "index.vlk");

  replaceAnswer = false;
  Start({(outside / "fixed" / "index.vlk").string()});
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(asked, std::vector<std::string>{"Заменить игру «Первая игра» новой версией?"});
  EXPECT_EQ(testing::ReadFileBytes(dir / "program" / "Data" / "001-first" / "index.vlk"), before);
  EXPECT_EQ(State().GameFolders.size(), 2u);
  program.reset();

  asked.clear();
  replaceAnswer = true;
  Start({(outside / "fixed" / "index.vlk").string()});
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(testing::ReadFileBytes(dir / "program" / "Data" / "001-first" / "index.vlk"),
            testing::ReadFileBytes(outside / "fixed" / "index.vlk"));
  EXPECT_EQ(State().GameFolders.size(), 2u);
  EXPECT_TRUE(told.empty()) << told.front();
}

}  // namespace
}  // namespace zunta
