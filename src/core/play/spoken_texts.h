#pragma once

#include <cstdint>
#include <string>

namespace zunta {

// The texts the table gives a screen reader: what each tile and place is called, and what each
// step of an arrangement by keyboard says. UTF-8, as every text inside the program.

// A part tile: "Часть определения: " and its caption.
std::string PartTileName(const std::string& caption);
// Place `place` of `places`: "Место 3 из 5", followed by ": " and the caption of the tile lying on
// it when one does (`lying` not empty).
std::string PlaceName(int32_t place, int32_t places, const std::string& lying);

// The steps of an arrangement by keyboard.
std::string PickedUpText(const std::string& caption);      // "взята: <caption>"
std::string OverPlaceText(int32_t place, int32_t places);  // "над местом 3 из 5"
std::string PutOnPlaceText(int32_t place);                 // "положена на место 3"
std::string ReturnedText();                                // "возвращена"

// The time bar as a reader describes it: the running time (whole hundredths) and the range it is
// in, counted from 1, as "Прошло 5,07 с, участок 2 из 5"; once all `ranges` have passed
// (`passed` = `ranges`), "Прошло 25,00 с, время истекло".
std::string TimelineDescription(int64_t hundredths, int32_t passed, int32_t ranges);

}  // namespace zunta
