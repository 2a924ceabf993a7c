#pragma once

#include <cstdint>
#include <string>

#include "core/text/currency.h"

namespace zunta {

// One record of the results file: a pseudonym's figures for one game. Texts are UTF-8; times are
// in hundredths of a second.
struct ResultRecord {
  std::string Nick;
  std::string Game;  // the game's identifier
  Currency Best;
  Currency Average;
  int32_t Result = 0;  // grade of the play that set the best time
  int32_t Wins = 0;
};

}  // namespace zunta
