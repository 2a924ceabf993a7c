#pragma once

// A program folder of a small class, made through the stores and the game record themselves:
// the players file, the results file and a Data folder of games.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/path_text.h"
#include "core/game/zunta_game.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "temp_dir.h"

namespace zunta::testing {

class ClassFolder {
 public:
  ClassFolder() {
    users_.SetPath(PlayersPath());
    results_.SetPath(ResultsPath());
    EXPECT_TRUE(users_.Init().Ok());
    EXPECT_TRUE(results_.Init().Ok());
  }

  std::string Folder() const { return dir_.Folder(); }
  std::string PlayersPath() const { return (dir_ / "vusers.ctr").string(); }
  std::string ResultsPath() const { return (dir_ / "vgames.ctr").string(); }
  const TempDir& Dir() const { return dir_; }

  void AddPupils(const std::vector<std::string>& nicks) {
    for (const std::string& nick : nicks) {
      const auto added = users_.UserAdd(nick);
      EXPECT_TRUE(added.Ok() && added.Value()) << nick;
    }
  }

  void Win(std::string_view nick, std::string_view game, int64_t hundredths, int32_t grade) {
    bool isBest = false;
    EXPECT_TRUE(results_.GameAdd(nick, game, Currency::FromWhole(hundredths), grade, isBest).Ok())
        << nick << " " << game;
  }

  // A game Data/<folder>/index.vlk with one definition.
  void AddGame(std::string_view folder, std::string_view id, std::string_view subtitle) {
    const std::filesystem::path path = dir_ / "Data" / PathOf(folder);
    std::filesystem::create_directories(path);
    ZUNTAGame game;
    game.SetID(id);
    game.SetSubtitle(subtitle);
    game.AddTask("Треугольник —\r\nэто многоугольник");
    EXPECT_TRUE(game.Store((path / "index.vlk").string()));
  }

 private:
  TempDir dir_;
  LRNUsers users_;
  LRNSesss results_;
};

}  // namespace zunta::testing
