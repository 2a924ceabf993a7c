/*
 * Composes the Russian phrases for tiles, places, keyboard steps and the time bar, inserting
 * captions and place numbers as given, without checking them.
 */
#include "core/play/spoken_texts.h"

#include "core/text/time_text.h"

namespace zunta {

std::string PartTileName(const std::string& caption) {
  return "Часть определения: " + caption;
}

std::string PlaceName(int32_t place, int32_t places, const std::string& lying) {
  std::string name = "Место " + std::to_string(place) + " из " + std::to_string(places);
  if (!lying.empty()) name += ": " + lying;
  return name;
}

std::string PickedUpText(const std::string& caption) {
  return "взята: " + caption;
}

std::string OverPlaceText(int32_t place, int32_t places) {
  return "над местом " + std::to_string(place) + " из " + std::to_string(places);
}

std::string PutOnPlaceText(int32_t place) {
  return "положена на место " + std::to_string(place);
}

std::string ReturnedText() {
  return "возвращена";
}

std::string TimelineDescription(int64_t hundredths, int32_t passed, int32_t ranges) {
  std::string text = "Прошло " + TimeText(hundredths) + " с, ";
  // Tested first, so the range number below cannot exceed the total.
  if (passed >= ranges) return text + "время истекло";
  // The running range follows those passed: 1 passed of 5 gives range 2. A negative count is read
  // as none passed.
  const int32_t current = passed < 0 ? 1 : passed + 1;
  return text + "участок " + std::to_string(current) + " из " + std::to_string(ranges);
}

}  // namespace zunta
