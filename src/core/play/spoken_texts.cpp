/*
 * Joins fixed Russian wording with numbers, captions and times into the announcements, keeping no
 * state between calls. Captions may be empty, and each text that takes one then says "пустая
 * часть", so that no phrase breaks off after its comma. Words that change with a number come from
 * CountText, and TriesLeftText adds the matching verb for both texts that mention tries.
 */
#include "core/play/spoken_texts.h"

#include "core/text/count_text.h"
#include "core/text/time_text.h"

namespace zunta {

std::string PartTileName(const std::string& caption, int32_t place) {
  std::string name = caption.empty() ? "пустая часть" : caption;
  if (place > 0) return name + ", на месте " + std::to_string(place);
  return name + ", не на месте";
}

std::string PlaceName(int32_t place, int32_t places, bool taken) {
  std::string name = "Место " + std::to_string(place) + " из " + std::to_string(places);
  if (taken) name += ", занято";
  return name;
}

std::string PickedUpText(const std::string& caption) {
  return "взята, " + (caption.empty() ? std::string("пустая часть") : caption);
}

std::string OverPlaceText(int32_t place, int32_t places, const std::optional<std::string>& lying) {
  std::string text = "над местом " + std::to_string(place) + " из " + std::to_string(places);
  // Two kinds of nothing are kept apart: no value means a free place and adds no words, while an
  // empty string means a tile without a caption and is still announced.
  if (lying) text += ", на нём " + (lying->empty() ? std::string("пустая часть") : *lying);
  return text;
}

std::string PutOnPlaceText(int32_t place) {
  return "положена на место " + std::to_string(place);
}

std::string SwappedText(int32_t place, const std::string& moved, int32_t movedTo) {
  const std::string name = moved.empty() ? std::string("пустая часть") : moved;
  const std::string where =
      movedTo > 0 ? " на месте " + std::to_string(movedTo) : std::string(" не на месте");
  // Starts with the same words as a drop on a free place, so the listener hears the result first
  // and the displaced tile after it.
  return PutOnPlaceText(place) + ", " + name + where;
}

std::string ReturnedText() {
  return "возвращена";
}

std::string TimelineDescription(int64_t hundredths, int32_t passed, int32_t ranges) {
  std::string text = "Прошло " + TimeText(hundredths) + " с, ";
  // Tested first, so that the number below can't exceed ranges: with 5 ranges, passed 4 gives
  // "участок 5 из 5" and passed 5 gives "время истекло".
  if (passed >= ranges) return text + "время истекло";
  // passed counts finished ranges, so the current one is a step further: 1 passed means range 2. A
  // negative count is taken as the first range.
  const int32_t current = passed < 0 ? 1 : passed + 1;
  return text + "участок " + std::to_string(current) + " из " + std::to_string(ranges);
}

int32_t TriesLeft(PlayState state) {
  switch (state) {
    case PlayState::FirstTry:
      return 3;
    case PlayState::SecondTry:
      return 2;
    case PlayState::LastTry:
      return 1;
    // These are the states for which IsPlaying is false. Without a default label, a compiler that
    // checks switches over enums can point out a state added later.
    case PlayState::Idle:
    case PlayState::Waiting:
    case PlayState::Closing:
      return 0;
  }
  return 0;
}

std::string PlayStartText(const std::string& question, int32_t definitions) {
  const std::string count = CountText(definitions, "определение", "определения", "определений");
  // An empty question takes its comma with it, leaving the count alone.
  if (question.empty()) return count;
  return question + ", " + count;
}

std::string DefinitionText(int32_t position, int32_t definitions) {
  return "Определение " + std::to_string(position) + " из " + std::to_string(definitions);
}

std::string RightChoiceText(int32_t place, int32_t places) {
  return "верно, место " + std::to_string(place) + " из " + std::to_string(places);
}

namespace {

std::string TriesLeftText(int32_t tries) {
  // "осталась 1 попытка", "осталось 2 попытки": the verb agrees with the number.
  const int32_t n = tries < 0 ? -tries : tries;
  // The feminine singular verb goes with numbers ending in 1, except those ending in 11: 1 and 21
  // take "осталась", 11 and 2 take "осталось". The sign is dropped above because % keeps it in
  // C++, and -1 % 10 would be -1.
  const bool one = n % 10 == 1 && n % 100 != 11;
  return std::string(one ? "осталась " : "осталось ") +
         CountText(tries, "попытка", "попытки", "попыток");
}

}  // namespace

std::string WrongChoiceText(int32_t triesLeft) {
  return "неправильно, " + TriesLeftText(triesLeft);
}

std::string RangePassedText(TimeRange range) {
  // The first range speaks of grade 6, the one a play starts with; each later range names the
  // grade that is lost when it passes.
  switch (range) {
    case TimeRange::S:
      return "время на шестёрку вышло";
    case TimeRange::Five:
      return "время на пятёрку вышло";
    case TimeRange::Four:
      return "время на четвёрку вышло";
    case TimeRange::Three:
      return "время на тройку вышло";
    case TimeRange::Two:
      return "время вышло";
  }
  return std::string();
}

std::string OutcomeText(PlayOutcome outcome, int64_t hundredths, int32_t grade) {
  // Both strings are built before the outcome is looked at, so SpokenDuration is given hundredths
  // even for kStopped, which uses neither.
  const std::string time = SpokenDuration(hundredths);
  const std::string graded = time + ", оценка " + std::to_string(grade);
  switch (outcome) {
    case PlayOutcome::kWonOnLastTry:
      return "Игра закончена, " + graded;
    case PlayOutcome::kNewGameRecord:
      return "Вы выиграли, новый рекорд игры, " + graded;
    case PlayOutcome::kPersonalRecord:
      return "Вы выиграли, личный рекорд, " + graded;
    case PlayOutcome::kPlainWin:
      return "Вы выиграли, " + graded;
    case PlayOutcome::kLost:
      return "Вы проиграли, " + time;
    case PlayOutcome::kTimeLimit:
      return "Истек лимит времени, " + time;
    case PlayOutcome::kStopped:
      return "Игра остановлена";
  }
  return std::string();
}

std::string TimeAndTriesText(bool playing, int64_t hundredths, int32_t triesLeft) {
  // Outside a play the other two arguments are ignored, so the 0 that TriesLeft gives then is
  // never spoken.
  if (!playing) return "игра не идёт";
  return "прошло " + SpokenDuration(hundredths) + ", " + TriesLeftText(triesLeft);
}

std::string FirstGameText() {
  return "это первая игра";
}

std::string LastGameText() {
  return "это последняя игра";
}

}  // namespace zunta
