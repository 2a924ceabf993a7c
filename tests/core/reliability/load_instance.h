#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"

namespace zunta::testing {

// The changes that one instance of a load run makes on the two shared store files: change i of
// instance `process` adds a pseudonym when i is even and a result otherwise; every fifth result
// is a further win of one pair that all instances share, the others first wins of pairs of
// their own. The load test checks the files against this; the lock benchmark times it.
class LoadInstance {
 public:
  static constexpr int kSharedEvery = 5;
  static constexpr std::string_view kSharedNick = "Общий";
  static constexpr std::string_view kSharedGame = "{SHARED}";

  static std::string Nick(int process, int index) {
    char text[48];
    std::snprintf(text, sizeof text, "Игрок%02d-%04d", process, index);
    return text;
  }

  static std::string Game(int process) { return "{GAME-" + std::to_string(process % 4) + "}"; }

  // Makes change i of instance `process`: true when it was stored.
  static bool Make(int process, int i, LRNUsers& users, LRNSesss& results) {
    const int index = i / 2;
    bool isBest = false;
    if (i % 2 == 0) {
      const auto added = users.UserAdd(Nick(process, index));
      return added.Ok() && added.Value();
    }
    if (index % kSharedEvery == 0) {
      return results.GameAdd(kSharedNick, kSharedGame, Currency::FromWhole(1000 + index), 3, isBest)
          .Ok();
    }
    return results
        .GameAdd(Nick(process, index), Game(process), Currency::FromWhole(500 + index), 4, isBest)
        .Ok();
  }
};

}  // namespace zunta::testing
