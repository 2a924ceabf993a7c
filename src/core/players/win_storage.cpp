#include "core/players/win_storage.h"

#include <vector>

#include "core/store/store_error_reason.h"

namespace zunta {

namespace {

// What the check before a write answers to refuse it without a failure of its own.
StoreError Refusal() {
  return StoreError::CannotWrite(std::string("not written on purpose"));
}

}  // namespace

PendingFlush FlushPendingWins(LRNSesss& shared, PendingResults& pending) {
  PendingFlush flush;
  const auto waiting = pending.Wins();
  if (!waiting.Ok()) {
    flush.Failure = waiting.Error();
    return flush;
  }
  const std::vector<PendingWin>& wins = waiting.Value();
  flush.Left = static_cast<int>(wins.size());
  for (const PendingWin& win : wins) {
    bool alreadyIn = false;
    bool gone = false;
    std::optional<StoreError> markFailure;
    const auto stored = shared.GameAddWithRecords(
        win.Nick, win.Game, win.Time, win.Result,
        [&](const StoredWin& change) -> std::optional<StoreError> {
          if (win.Writing && change.before == win.After) {
            alreadyIn = true;
            return Refusal();
          }
          const auto marked = pending.MarkWriting(win.Id, change.before, change.after);
          if (!marked.Ok()) {
            markFailure = marked.Error();
            return marked.Error();
          }
          if (!marked.Value()) {
            gone = true;
            return Refusal();
          }
          return std::nullopt;
        });
    if (gone) {
      --flush.Left;  // another instance of this machine took it
      continue;
    }
    if (!stored.Ok() && !alreadyIn) {
      flush.Failure = markFailure ? *markFailure : stored.Error();
      flush.SharedFailed = !markFailure;
      return flush;
    }
    // Written: should taking it out fail, its mark tells the next flush that it is in.
    if (const auto removed = pending.Remove(win.Id); !removed.Ok()) {
      flush.Failure = removed.Error();
      return flush;
    }
    ++flush.Written;
    --flush.Left;
  }
  return flush;
}

WinStorageOutcome StoreWonPlay(LRNSesss& shared, PendingResults& pending, std::string_view nick,
                               std::string_view game, Currency time, int32_t result) {
  WinStorageOutcome outcome;
  std::optional<StoreError> sharedFailure;
  const PendingFlush flush = FlushPendingWins(shared, pending);
  if (flush.Failure && flush.SharedFailed) {
    // The results file has just failed (and may have kept the pupil waiting): this win goes
    // behind the ones that wait, in their order.
    sharedFailure = flush.Failure;
  } else {
    const auto stored = shared.GameAddWithRecords(nick, game, time, result);
    if (stored.Ok()) {
      outcome.Place = WinPlace::kShared;
      outcome.Stored = stored.Value();
      return outcome;
    }
    sharedFailure = stored.Error();
  }
  if (const auto kept = pending.Add(nick, game, time, result); kept.Ok()) {
    outcome.Place = WinPlace::kPending;
    outcome.Message = std::string(kWinKeptHere);
    return outcome;
  }
  outcome.Place = WinPlace::kNowhere;
  outcome.Message = std::string(kWinNotKept) + StoreErrorReason(*sharedFailure);
  return outcome;
}

}  // namespace zunta
