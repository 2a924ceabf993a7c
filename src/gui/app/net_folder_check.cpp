/*
 * Probes the network folder behind a splash and records the outcome in the application state. The
 * probe's answer is a name: a non-empty one means the folder was reached, an empty one leads to
 * the switch being cleared and the user told.
 */
#include "gui/app/net_folder_check.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "core/app/application_state.h"
#include "core/app/program_title.h"
#include "core/files/platform_file_system.h"
#include "gui/app/splash_window.h"
#include "gui/ui/plain_text.h"

namespace zunta {

std::string CheckNetFolder(ApplicationState& state, const std::string& folder,
                           std::shared_ptr<FileSystem> files, std::chrono::milliseconds timeout,
                           const std::function<void(const QString&)>& tell) {
  if (!files) files = NewPlatformFileSystem();
  std::string name;
  {
    // The block ends the splash's life before any message is shown.
    SplashWindow splash("Загружается сетевая игра, подождите...");
    splash.show();
    // Lets the splash paint before the probe starts.
    QCoreApplication::processEvents();
    name = ProbeNetFolder(std::move(files), folder, timeout, [] {
      // Windows keep repainting during the wait, but clicks and keys are held back, so the user
      // cannot start another action from inside this call.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  }
  if (!name.empty()) {
    state.NetGame = true;
    return name;
  }
  state.SoundSwitches[kSwitchUseNetPath] = 0;
  // The folder is named, as plain text whatever it holds, and so is what happens to the results
  // meanwhile: a teacher must know where the class's plays went.
  const QString unreachable =
      QString(
          "Сетевой адрес игры сейчас недоступен.\n\nПапка: %1\n\n"
          "Пока она недоступна, результаты игр записываются на этом компьютере. "
          "Когда папка снова будет доступна, включите запись в сетевую папку в "
          "настройках.")
          .arg(QString::fromStdString(folder));
  if (tell) {
    tell(unreachable);
  } else {
    ShowPlainMessage(nullptr, QMessageBox::Information, kProgramTitle, unreachable);
  }
  // Cleared only after the message is closed or told; code run meanwhile sees the former NetGame.
  state.NetGame = false;
  return name;
}

}  // namespace zunta
