// The teacher's window: the class folder chosen, remembered in the settings and opened again, and
// a folder that is not there refused without losing the open one.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "teacher/pupils_page.h"
#include "teacher_fixture.h"

namespace zunta::testing {
namespace {

using TeacherWindowTest = TeacherFixture;

TEST_F(TeacherWindowTest, TheChosenFolderIsRememberedAndOpenedNextTime) {
  AddPupils({"Аня"});
  TeacherWindow first(dialogs, *settings);
  first.show();
  // Cancelling the folder dialog opens nothing.
  QTest::mouseClick(first.ChooseButton(), Qt::LeftButton);
  EXPECT_TRUE(first.Folder().Empty());
  dialogs.folders.push_back(ClassPath());
  QTest::mouseClick(first.ChooseButton(), Qt::LeftButton);
  EXPECT_EQ(first.Folder().Folder(), Class().Folder());
  EXPECT_EQ(first.Pupils()->Pupils(), QStringList{QStringLiteral("Аня")});

  // The next start, with the same settings, opens it without a question.
  TeacherWindow second(dialogs, *settings);
  second.OpenRememberedFolder();
  EXPECT_EQ(second.Folder().Folder(), Class().Folder());
  EXPECT_EQ(second.FolderLabel()->text().toStdString() + "/", Class().Folder());
  EXPECT_EQ(second.Pupils()->Pupils(), QStringList{QStringLiteral("Аня")});
}

TEST_F(TeacherWindowTest, AFolderThatIsNotThereIsRefusedAndTheOpenOneStays) {
  AddPupils({"Аня"});
  TeacherWindow& shown = OpenWindow();
  const QString missing = QString::fromStdString((temp / "нет такой").string());
  EXPECT_FALSE(shown.OpenClassFolder(missing));
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(missing));
  EXPECT_EQ(shown.Folder().Folder(), Class().Folder());
  EXPECT_EQ(shown.Pupils()->Pupils(), QStringList{QStringLiteral("Аня")});
  EXPECT_EQ(settings->value(TeacherWindow::kFolderKey).toString(), ClassPath());

  // A remembered folder that has gone since is not opened, and nothing is said at start.
  settings->setValue(TeacherWindow::kFolderKey, missing);
  TeacherWindow next(dialogs, *settings);
  next.OpenRememberedFolder();
  EXPECT_TRUE(next.Folder().Empty());
  EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(TeacherWindowTest, WhatAPageSaysShowsInTheStatusLineAsPlainText) {
  TeacherWindow& shown = OpenWindow();
  dialogs.texts.push_back(QStringLiteral("<b>Ира</b>"));
  QTest::mouseClick(shown.Pupils()->AddButton(), Qt::LeftButton);
  EXPECT_EQ(shown.Status()->textFormat(), Qt::PlainText);
  EXPECT_TRUE(shown.Status()->text().contains(QStringLiteral("<b>Ира</b>")));
}

}  // namespace
}  // namespace zunta::testing
