#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/play/play_outcome.h"
#include "core/play/play_state.h"
#include "core/play/timeline_scale.h"

namespace zunta {

// The texts the program gives a screen reader: what each tile and place is called, what each step
// of an arrangement by keyboard says, and what is said during a play. UTF-8, as every text inside
// the program. Readers at their usual punctuation level spell out colons, dashes and brackets
// ("двоеточие"), so these texts part their pieces with commas, which are only paused at.

// A part tile: its caption and where it lies, "Альфа, на месте 2" or "Альфа, не на месте" (`place`
// 0); a tile with an empty caption is "пустая часть".
std::string PartTileName(const std::string& caption, int32_t place);
// Place `place` of `places`: "Место 3 из 5", with ", занято" when a tile lies on it. The tile
// itself says that it lies there, so that a reader going over the table meets each part once.
std::string PlaceName(int32_t place, int32_t places, bool taken);

// The steps of an arrangement by keyboard.
std::string PickedUpText(const std::string& caption);  // "взята, <caption>"
// "над местом 3 из 5", and ", на нём <caption>" when a tile lies there (`lying`).
std::string OverPlaceText(int32_t place, int32_t places,
                          const std::optional<std::string>& lying = std::nullopt);
std::string PutOnPlaceText(int32_t place);  // "положена на место 3"
// A drop onto a taken place: the tile lying there went where the dropped one came from, onto
// place `movedTo` or, with 0, off the places: "положена на место 3, Бета на месте 1".
std::string SwappedText(int32_t place, const std::string& moved, int32_t movedTo);
std::string ReturnedText();  // "возвращена"

// The time bar as a reader describes it: the running time (whole hundredths) and the range it is
// in, counted from 1, as "Прошло 5,07 с, участок 2 из 5"; once all `ranges` have passed
// (`passed` = `ranges`), "Прошло 25,00 с, время истекло".
std::string TimelineDescription(int64_t hundredths, int32_t passed, int32_t ranges);

// What is said during a play.
// The tries a play in `state` has left: 3, 2 or 1, and 0 when no play runs.
int32_t TriesLeft(PlayState state);
// At the start: the question and how many definitions come, "Соберите определение, 24
// определения".
std::string PlayStartText(const std::string& question, int32_t definitions);
// Each definition as it comes: "Определение 3 из 24".
std::string DefinitionText(int32_t position, int32_t definitions);
// A right choice: "верно, место 2 из 5".
std::string RightChoiceText(int32_t place, int32_t places);
// A wrong choice that leaves `triesLeft` tries: "неправильно, осталось 2 попытки".
std::string WrongChoiceText(int32_t triesLeft);
// A range of the time bar passed: "время на пятёрку вышло" when the range of grade 5 is over;
// the last range is the time limit, "время вышло".
std::string RangePassedText(TimeRange range);
// The end of a play: the outcome, and for a completed play its time and grade, "Вы выиграли, 8
// минут 32 секунды, оценка 3"; a play lost or run out of time says its time, a stopped one
// nothing more.
std::string OutcomeText(PlayOutcome outcome, int64_t hundredths, int32_t grade);
// On demand during a play: "прошло 1 минута 5 секунд, осталось 2 попытки"; outside one,
// "игра не идёт".
std::string TimeAndTriesText(bool playing, int64_t hundredths, int32_t triesLeft);
// Page Up or Down at the end of the list, where no other game comes.
std::string FirstGameText();  // "это первая игра"
std::string LastGameText();   // "это последняя игра"

}  // namespace zunta
