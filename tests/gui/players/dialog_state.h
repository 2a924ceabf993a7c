/*
 * Opens both stores on construction, then lets a test seed players and won plays and count wins
 * through the same state it hands to a dialog.
 */
#pragma once

// The application state the players and statistics dialogs share, on a players file and a
// results file in a temporary program folder.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/app/application_state.h"
#include "temp_dir.h"

namespace zunta::testing {

class DialogState {
 public:
  DialogState() {
    state.AppFolder = dir.Folder();
    state.Users.SetPath(dir.Folder() + "vusers.ctr");
    state.Results.SetPath(dir.Folder() + "vgames.ctr");
    // EXPECT, because ASSERT returns and cannot stand in a constructor; a failed Init is reported
    // and the test runs on.
    EXPECT_TRUE(state.Users.Init().Ok());
    EXPECT_TRUE(state.Results.Init().Ok());
    state.CurrentUser = "Зунта";
    // Takes up index 0, so the first game a test appends has index 1.
    state.GameFolders.resize(1);
  }

  void AddUsers(std::initializer_list<std::string_view> nicks) {
    for (const auto nick : nicks) EXPECT_TRUE(state.Users.UserAdd(nick).Ok());
  }

  // The time is in hundredths of a second: 6000 shows as 1:00,00.
  void Win(std::string_view nick, std::string_view game, int64_t hundredths, int32_t grade) {
    bool isBest = false;
    EXPECT_TRUE(
        state.Results.GameAdd(nick, game, Currency::FromWhole(hundredths), grade, isBest).Ok());
  }

  int32_t WinsOf(std::string_view nick, std::string_view game) {
    Currency best;
    Currency average;
    int32_t grade = 0;
    int32_t wins = 0;
    EXPECT_TRUE(state.Results.GetStat(nick, game, best, average, grade, wins).Ok());
    return wins;
  }

  // Declared before state, so it is destroyed after it.
  TempDir dir;
  ApplicationState state;
};

}  // namespace zunta::testing
