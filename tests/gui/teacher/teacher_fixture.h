/*
 * Builds a temporary class folder through the core stores and opens a teacher's window on it, with
 * dialogs answered from queues. A test first writes pupils, wins and games, then calls OpenWindow,
 * clicks, and reads the files back through fresh store objects, so its checks see what reached the
 * disk and not what a page holds in memory. The folder, the dialogs and the settings outlive each
 * window.
 */
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_source.h"
#include "core/game/zunta_game.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/text/currency.h"
#include "gui/ui/program_fonts.h"
#include "scripted_dialogs.h"
#include "teacher/class_folder.h"
#include "teacher/teacher_window.h"
#include "temp_dir.h"

namespace zunta::testing {

inline constexpr std::string_view kGeometryId = "0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E01";
inline constexpr std::string_view kAlgebraId = "0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E02";

// A game source of three definitions of four parts, fair enough for the authoring check.
inline std::string GameSourceText(std::string_view id, std::string_view subtitle) {
  return "ID = " + std::string(id) + "\nSubtitle = " + std::string(subtitle) +
         "\nQuestion = Соберите определение\nTime = 6\n\n"
         "Точка —\nэто фигура,\nу которой нет\nни длины, ни ширины.\n\n"
         "Прямая —\nэто линия,\nкоторая не имеет\nни начала, ни конца.\n\n"
         "Отрезок —\nэто часть прямой\nмежду двумя её точками\nвместе с этими точками.\n";
}

// A class folder in a temporary folder: players, results and games made through the core, and
// the window on it with dialogs the test answers and settings of its own.
class TeacherFixture : public ::testing::Test {
 protected:
  // Creates the folder but none of its files, so a test that adds nothing starts with a class that
  // has no stores.
  void SetUp() override {
    LoadProgramFonts();
    // Kept in the temporary folder, so the remembered class folder never touches the user's own
    // settings.
    settings = std::make_unique<QSettings>(QString::fromStdString((temp / "teacher.ini").string()),
                                           QSettings::IniFormat);
    std::filesystem::create_directories(classDir());
  }

  std::filesystem::path classDir() const { return temp / "class"; }
  ClassFolder Class() const { return ClassFolder(classDir().string()); }
  QString ClassPath() const { return QString::fromStdString(classDir().string()); }

  // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
  // The stored list also holds "Зунта", which comparisons must include.
  void AddPupils(const std::vector<std::string>& nicks) {
    LRNUsers users;
    users.SetPath(Class().PlayersFile());
    ASSERT_TRUE(users.Init().Ok());
    for (const std::string& nick : nicks) ASSERT_TRUE(users.UserAdd(nick).Ok());
  }

  // The time is in hundredths of a second: 6000 is one minute.
  void AddWin(std::string_view nick, std::string_view game, int64_t hundredths, int32_t grade) {
    LRNSesss results;
    results.SetPath(Class().ResultsFile());
    ASSERT_TRUE(results.Init().Ok());
    bool isBest = false;
    ASSERT_TRUE(results.GameAdd(nick, game, Currency::FromWhole(hundredths), grade, isBest).Ok());
  }

  // Packs a source into the class's library as Data/NAME/index.vlk.
  void AddGame(const std::string& folderName, std::string_view id, std::string_view subtitle) {
    GameSource source;
    ZUNTAGame game;
    ASSERT_TRUE(source.ParseSource(GameSourceText(id, subtitle), game));
    const std::filesystem::path folder = classDir() / "Data" / folderName;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(game.Store((folder / "index.vlk").string()));
  }

  // ASSERT cannot be used in a function that returns a value, so a failed read is recorded by
  // EXPECT and gives an empty list.
  std::vector<std::string> StoredPupils() {
    LRNUsers users;
    users.SetPath(Class().PlayersFile());
    auto got = users.UsersGet();
    EXPECT_TRUE(got.Ok());
    return got.Ok() ? got.Value() : std::vector<std::string>{};
  }

  std::vector<ResultRecord> StoredRecords() {
    LRNSesss results;
    results.SetPath(Class().ResultsFile());
    auto got = results.RecordsGet();
    EXPECT_TRUE(got.Ok());
    return got.Ok() ? got.Value() : std::vector<ResultRecord>{};
  }

  // The window on the class folder, as the program opens it.
  TeacherWindow& OpenWindow() {
    // A second call destroys the earlier window, and references to it or its pages dangle.
    window = std::make_unique<TeacherWindow>(dialogs, *settings);
    window->show();
    EXPECT_TRUE(window->OpenClassFolder(ClassPath()));
    return *window;
  }

  // Members are destroyed in reverse order: the window goes first, while the settings and dialogs
  // it was given still exist, and the folder goes last. Keep this order.
  TempDir temp;
  ScriptedDialogs dialogs;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<TeacherWindow> window;
};

}  // namespace zunta::testing
