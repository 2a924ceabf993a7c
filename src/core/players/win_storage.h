#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/players/pending_results.h"
#include "core/players/result_store.h"
#include "core/store/store_error.h"
#include "core/text/currency.h"

namespace zunta {

// What the window says of a win that the shared results file did not take.
inline constexpr std::string_view kWinKeptHere =
    "Результат сохранён на этом компьютере и будет записан в общую папку позже";
inline constexpr std::string_view kWinNotKept = "Результат не сохранён: ";

// Where a won play went.
enum class WinPlace {
  kShared,   // into the results file: its records are known
  kPending,  // into this machine's pending file, for the results file to take later
  kNowhere,  // neither could take it
};

struct WinStorageOutcome {
  WinPlace Place = WinPlace::kNowhere;
  StoredWin Stored;     // for kShared: what the results file found and holds now
  std::string Message;  // "" for kShared; else kWinKeptHere, or kWinNotKept and the reason
};

// What a flush of the pending wins did.
struct PendingFlush {
  int Written = 0;  // wins the results file took (or was found to hold already)
  int Left = 0;     // wins still waiting
  // The failure that stopped it; `SharedFailed` when it was the results file's.
  std::optional<StoreError> Failure;
  bool SharedFailed = false;
};

// Writes the waiting wins into the results file, oldest first, each in one locked pass as a new
// win is stored, and takes it from the pending file once the results file holds it. Before the
// results file is written, the pending win is marked with the pair's figures before and after,
// so that a flush that follows a crash finds a win that went in (the pair holds the figures
// after) and does not store it twice, and one that did not (the figures before) and stores it
// then. Should another instance have changed the pair meanwhile, the win is stored: a win is
// never dropped on a guess. Stops at the first failure; what is left waits for the next chance.
PendingFlush FlushPendingWins(LRNSesss& shared, PendingResults& pending);

// Stores a won play: first the waiting wins (so that the results file takes them in the order
// they were played), then this one into the results file; when that fails, or already the
// waiting ones could not be written there, this one waits in the pending file behind them.
WinStorageOutcome StoreWonPlay(LRNSesss& shared, PendingResults& pending, std::string_view nick,
                               std::string_view game, Currency time, int32_t result);

}  // namespace zunta
