#include "gui/app/sound_module.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "temp_dir.h"

namespace zunta {
namespace {

QString Folder(const testing::TempDir& dir) {
  return QString::fromStdString(dir.Folder());
}

// The module built beside the program loads, and its entry makes players: none for a sound
// folder that is not there, as the program's own start finds it on a machine without sounds.
TEST(SoundModule, TheBuiltModuleLoadsAndAnswersForAMissingSoundFolder) {
  const QString program = QString(ZUNTA_PROGRAM_DIR) + "/";
  const SoundModule::Maker make = SoundModule::FindMaker(program);
  ASSERT_NE(make, nullptr) << SoundModule::PathIn(program).toStdString();
  const testing::TempDir dir;
  EXPECT_EQ(make(Folder(dir) + "no-such-folder/"), nullptr);
  EXPECT_EQ(SoundModule::MakePlayer(program, Folder(dir) + "no-such-folder/"), nullptr);
}

// A program folder without the module, or with something else under its name, gives no player
// and no crash: the program plays no cues and goes on.
TEST(SoundModule, NoModuleOrAForeignFileGivesNoPlayer) {
  const testing::TempDir empty;
  EXPECT_EQ(SoundModule::FindMaker(Folder(empty)), nullptr);
  EXPECT_EQ(SoundModule::MakePlayer(Folder(empty), Folder(empty)), nullptr);

  const testing::TempDir foreign;
  ASSERT_TRUE(QDir(Folder(foreign)).mkpath("modules"));
  for (const QString& suffix : {QString(".so"), QString(".dll"), QString()}) {
    QFile file(SoundModule::PathIn(Folder(foreign)) + suffix);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a module\n");
  }
  EXPECT_EQ(SoundModule::FindMaker(Folder(foreign)), nullptr);
  EXPECT_EQ(SoundModule::MakePlayer(Folder(foreign), Folder(foreign)), nullptr);
}

}  // namespace
}  // namespace zunta
