#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "core/play/play_state.h"
#include "core/players/play_record.h"

namespace zunta {

// How a play that ended for `reason`, from the play state `before` it ended, goes into the log of
// plays: won (on the last try apart, as the results file does not keep those), lost, stopped or
// at its time limit. nullopt when no play ran (stopped while it was still starting).
std::optional<PlayEnding> PlayEndingOf(StopReason reason, PlayState before);

// The log's line for a finished play on this machine at `when`.
PlayRecord FinishedPlay(std::time_t when, const std::string& machine, const std::string& nick,
                        const std::string& game, int64_t hundredths, int32_t grade,
                        PlayEnding ending);

}  // namespace zunta
