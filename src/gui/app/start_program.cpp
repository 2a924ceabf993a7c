#include "gui/app/start_program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <chrono>
#include <iostream>
#include <memory>

#include "core/app/application_state.h"
#include "core/app/build_config.h"
#include "core/app/environment.h"
#include "core/app/file_type.h"
#include "core/app/saved_settings.h"
#include "core/app/settings_keys.h"
#include "core/game/game_library.h"
#include "gui/ui/program_fonts.h"

namespace zunta {

namespace {

constexpr const char* kProgramTitle = "2008 Quarn ZUNTA";

void ProcessPendingMessages() {
  QCoreApplication::processEvents();
}

void ProbeFolders(ApplicationState& state) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpiX = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  const double dpiY = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  const Environment environment = ProbeEnvironment(dpiX, dpiY);
  state.AppFolder = environment.AppFolder;
  state.DataFolder = environment.DataFolder;
  state.TwipsPerPixelX = environment.TwipsPerPixelX;
  state.TwipsPerPixelY = environment.TwipsPerPixelY;
}

void LoadSettings(ApplicationState& state) {
  state.Ini.File(state.AppFolder + std::string(kSettingsFileName));
  state.ApplicationId = LoadApplicationId(state.Ini);
  LoadSettingsTable(state.SoundCaptions, state.SoundKeys);
  state.SoundSwitches = LoadSoundSwitches(state.Ini, VoiceLocked);
  state.NetFolder = ReadNetFolder(state.Ini);
}

// The players and results files live in the program folder until the network folder can be
// checked; NetGame stays false then.
void OpenStores(ApplicationState& state) {
  const std::string folder = state.AppFolder;
  state.NetGame = false;
  state.Users.SetMessageProcessing(ProcessPendingMessages);
  state.Results.SetMessageProcessing(ProcessPendingMessages);
  state.Users.SetPath(folder + "vusers.ctr");
  (void)state.Users.Init();
  state.Results.SetPath(folder + "vgames.ctr");
  (void)state.Results.Init();
}

// Until the game table exists, the program tells what the library holds and ends.
void ReportLibrary(const ApplicationState& state) {
  QString list;
  for (size_t i = 1; i < state.GameFolders.size(); ++i) {
    const GameEntry& entry = state.GameFolders[i];
    std::cout << i << '\t' << entry.Subtitle << '\t' << entry.ID << '\t' << entry.Folder << '\n';
    list += QString::number(i) + ". " + QString::fromStdString(entry.Subtitle) + "\n";
  }
  std::cout.flush();
  QMessageBox box(QMessageBox::Information, kProgramTitle,
                  QString("Найдено игр: %1").arg(state.GameFolders.size() - 1), QMessageBox::Ok);
  box.setInformativeText(list);
  box.exec();
}

}  // namespace

int StartProgram(QApplication& application) {
  LoadProgramFonts();
  auto state = std::make_unique<ApplicationState>();
  state->Random.seed(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  ProbeFolders(*state);
  application.setWindowIcon(QIcon(QString::fromStdString(state->AppFolder + "zunta.png")));
  RegisterFileType(kGameFileTypeName, kGameFileExtension, kGameFileDescription,
                   state->AppFolder + "zunta.png");
  LoadSettings(*state);
  OpenStores(*state);
  state->CurrentUser = state->Users.Current();
  if (state->CurrentUser.empty()) state->CurrentUser = LRNUsers::kBuiltIn;

  const int found =
      ScanGameLibrary(state->DataFolder, state->Game, state->GameFolders, ProcessPendingMessages);
  if (found == 0) {
    QMessageBox::information(nullptr, kProgramTitle, "Не найдено ни одной игры.");
    return 0;
  }
  ReportLibrary(*state);
  return 0;
}

}  // namespace zunta
