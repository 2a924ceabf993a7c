/*
 * Fills an application state rooted in a temporary folder with six players, three games and five
 * results.
 */
#include "sample_players.h"

#include "core/app/application_state.h"

namespace zunta {

namespace {

constexpr const char* kAlgebra = "{6F1D2C40-8B1A-4C55-9E3A-2A7C61D0A001}";
constexpr const char* kBiology = "{6F1D2C40-8B1A-4C55-9E3A-2A7C61D0A002}";
constexpr const char* kHistory = "{6F1D2C40-8B1A-4C55-9E3A-2A7C61D0A003}";

void Win(ApplicationState& state, const char* nick, const char* game, int64_t hundredths,
         int32_t grade) {
  bool isBest = false;
  (void)state.Results.GameAdd(nick, game, Currency::FromWhole(hundredths), grade, isBest);
}

}  // namespace

SamplePlayers::SamplePlayers() : state_(std::make_unique<ApplicationState>()) {
  const std::string folder = dir_.path().toStdString() + "/";
  state_->AppFolder = folder;
  state_->Users.SetPath(folder + "vusers.ctr");
  state_->Results.SetPath(folder + "vgames.ctr");
  (void)state_->Users.Init();
  (void)state_->Results.Init();
  for (const char* nick : {"Аня", "Борис", "Вика", "Гоша", "Kolya", "Мила"}) {
    (void)state_->Users.UserAdd(nick);
  }
  state_->CurrentUser = "Борис";

  // Slot 0 stays a blank entry, so the games pushed below get indexes 1 to 3 and a current index
  // of 1 means biology.
  state_->GameFolders.resize(1);
  state_->GameFolders.push_back({folder + "Data/001", kBiology, "Биология: клетка и ткани"});
  state_->GameFolders.push_back({folder + "Data/002", kAlgebra, "Алгебра, 7 класс"});
  state_->GameFolders.push_back(
      {folder + "Data/003", kHistory, "История России XIX века: реформы и общество"});
  state_->CurrentGameIndex = 1;

  // Борис has three results in the current game, Вика one with a lower number than his; the
  // history game has none.
  Win(*state_, "Борис", kBiology, 9450, 5);
  Win(*state_, "Борис", kBiology, 8125, 6);
  Win(*state_, "Борис", kBiology, 8890, 5);
  Win(*state_, "Вика", kBiology, 7312, 6);
  Win(*state_, "Мила", kAlgebra, 4599, 6);
}

// Defaulted here because unique_ptr needs the complete ApplicationState to delete it; state_ is
// destroyed before dir_, so the folder outlives it.
SamplePlayers::~SamplePlayers() = default;

}  // namespace zunta
