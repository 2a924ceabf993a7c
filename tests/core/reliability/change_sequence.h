#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"

namespace zunta::testing {

// A fixed sequence of changes to both store files, and what the files hold after any number of
// them, worked out here on its own: the crash tests compare the files with it after each kill.
// Every change changes something, so the state after k changes differs from the one after k + 1.
class ChangeSequence {
 public:
  struct Record {
    std::string nick;
    std::string game;
    int64_t best = 0;
    double average = 0;
    int32_t grade = 0;
    int32_t wins = 0;
    bool operator==(const Record&) const = default;
  };

  // The files' content: the pseudonyms (sorted, the built-in one left out) and the records in
  // list order.
  struct State {
    std::vector<std::string> nicks;
    std::vector<Record> records;
    bool operator==(const State&) const = default;
  };

  static std::string Nick(int64_t round) {
    char text[32];
    std::snprintf(text, sizeof text, "Игрок%05lld", static_cast<long long>(round));
    return text;
  }
  static std::string Game(int64_t number) { return "{GAME-" + std::to_string(number) + "}"; }
  static int64_t Time(int64_t k) { return 300 + (k * 7919) % 500; }

  // Makes change k on the stores: true when it was stored.
  static bool Make(int64_t k, LRNUsers& users, LRNSesss& results) {
    const int64_t round = k / 4;
    bool isBest = false;
    switch (k % 4) {
      case 0: {
        const auto added = users.UserAdd(Nick(round));
        return added.Ok() && added.Value();
      }
      case 1:
        return results
            .GameAdd(Nick(round % 7), Game(round % 3), Currency::FromWhole(Time(k)),
                     static_cast<int32_t>(2 + k % 5), isBest)
            .Ok();
      case 2:
        return results.GameAdd(Nick(round), Game(9), Currency::FromWhole(Time(k)), 3, isBest).Ok();
      default:
        if (round % 2 == 1) {
          const auto removed = users.UserRemove(Nick(round - 1));
          return removed.Ok() && removed.Value();
        }
        const auto removed = results.GameRemove(Nick(round));
        return removed.Ok() && removed.Value();
    }
  }

  // `state` after change k.
  static void Apply(int64_t k, State& state) {
    const int64_t round = k / 4;
    switch (k % 4) {
      case 0:
        state.nicks.insert(std::lower_bound(state.nicks.begin(), state.nicks.end(), Nick(round)),
                           Nick(round));
        return;
      case 1:
        Win(state, Nick(round % 7), Game(round % 3), Time(k), static_cast<int32_t>(2 + k % 5));
        return;
      case 2:
        Win(state, Nick(round), Game(9), Time(k), 3);
        return;
      default:
        if (round % 2 == 1) {
          const auto at = std::find(state.nicks.begin(), state.nicks.end(), Nick(round - 1));
          if (at != state.nicks.end()) state.nicks.erase(at);
          return;
        }
        std::erase_if(state.records, [&](const Record& r) { return r.nick == Nick(round); });
        return;
    }
  }

  // What the files hold now, read by stores of their own; false when either cannot be read.
  static bool Read(const std::string& folder, State& state) {
    LRNUsers users;
    users.SetPath(folder + "vusers.ctr");
    LRNSesss results;
    results.SetPath(folder + "vgames.ctr");
    const auto nicks = users.UsersGet();
    const auto records = results.RecordsGet();
    if (!nicks.Ok() || !records.Ok() || nicks.Value().empty()) return false;
    state.nicks.assign(nicks.Value().begin() + 1, nicks.Value().end());
    std::sort(state.nicks.begin(), state.nicks.end());
    state.records.clear();
    for (const ResultRecord& r : records.Value()) {
      state.records.push_back({r.Nick, r.Game, r.Best.Raw() / 10000,
                               static_cast<double>(r.Average.Raw()) / 10000, r.Result, r.Wins});
    }
    return true;
  }

 private:
  static void Win(State& state, const std::string& nick, const std::string& game, int64_t time,
                  int32_t grade) {
    for (Record& r : state.records) {
      if (r.nick != nick || r.game != game) continue;
      if (time < r.best) {
        r.best = time;
        r.grade = grade;
      }
      // The running average, halves to the even neighbour.
      const double sum = r.average + static_cast<double>(time);
      const auto twice = static_cast<int64_t>(sum);
      r.average =
          static_cast<double>(twice % 2 == 0 || (twice / 2) % 2 == 0 ? twice / 2 : twice / 2 + 1);
      ++r.wins;
      return;
    }
    state.records.push_back({nick, game, time, static_cast<double>(time), grade, 1});
  }
};

}  // namespace zunta::testing
