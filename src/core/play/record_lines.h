#pragma once

#include <string>
#include <string_view>

#include "core/text/currency.h"

namespace zunta {

// The two record lines under the game table. Times are hundredths of a second as the result
// store gives them, shown rounded to whole hundredths; 0 means no stored play.
// "Рекорд игры: нет", or "Рекорд игры: 5,43 (Кира)".
std::string GameRecordLine(Currency best, std::string_view holder);
// "Личный рекорд: нет", or "Личный рекорд: 1:05,43".
std::string PersonalRecordLine(Currency best);

}  // namespace zunta
