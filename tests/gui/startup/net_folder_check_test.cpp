#include "gui/app/net_folder_check.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/application_state.h"
#include "core/files/platform_file_system.h"
#include "silent_share.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;
namespace fs = std::filesystem;

// Answers the message box the check shows, and remembers its text.
class MessageAnswerer {
 public:
  MessageAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.push_back(box->text().toStdString());
        plain = plain && box->textFormat() == Qt::PlainText;
        box->accept();
      }
    });
    timer_.start();
  }
  std::vector<std::string> texts;
  bool plain = true;

 private:
  QTimer timer_;
};

// A reachable folder, also an empty one, is used; a missing one and one whose share never answers
// are not: the switch is turned off and the user told, and the program goes on.
TEST(CheckNetFolder, UsesOnlyAFolderThatAnswers) {
  TempDir dir;
  fs::create_directory(dir / "share");
  WriteFileBytes(dir / "share" / "vgames.ctr", "");
  fs::create_directory(dir / "empty");
  struct Case {
    const char* what;
    std::string folder;
    bool hung;
    bool reachable;
  };
  const std::vector<Case> cases = {
      {"reachable", (dir / "share").string() + "/", false, true},
      {"empty", (dir / "empty").string() + "/", false, true},
      {"missing", (dir / "missing").string() + "/", false, false},
      {"never answers", "/net/class/", true, false},
      {"missing, with markup in its name", (dir / "<b>7А</b>").string() + "/", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ApplicationState state;
    state.SoundSwitches[kSwitchUseNetPath] = 1;
    auto hung = std::make_shared<testing::SilentShare>();
    std::shared_ptr<FileSystem> files = c.hung ? std::shared_ptr<FileSystem>(hung) : nullptr;
    MessageAnswerer answerer;
    const std::string name =
        CheckNetFolder(state, c.folder, files, std::chrono::milliseconds(c.hung ? 300 : 60000));
    hung->Release();
    EXPECT_EQ(!name.empty(), c.reachable);
    EXPECT_EQ(state.NetGame, c.reachable);
    EXPECT_EQ(state.SoundSwitches[kSwitchUseNetPath], c.reachable ? 1 : 0);
    if (c.reachable) {
      EXPECT_TRUE(answerer.texts.empty());
    } else {
      // The message, then which folder, as plain text, and where the results go meanwhile.
      ASSERT_EQ(answerer.texts.size(), 1u);
      const std::string& text = answerer.texts[0];
      EXPECT_TRUE(text.starts_with("Сетевой адрес игры сейчас недоступен.\n")) << text;
      EXPECT_NE(text.find("\nПапка: " + c.folder + "\n"), std::string::npos) << text;
      EXPECT_NE(text.find("результаты игр записываются на этом компьютере"), std::string::npos);
      EXPECT_TRUE(answerer.plain);
    }
  }
}

}  // namespace
}  // namespace zunta
