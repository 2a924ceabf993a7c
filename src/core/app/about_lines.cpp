/*
 * Fills the about box's lines from fixed texts, the version and the current game. Each entry pairs
 * a text with its heading and visible flags; hidden lines keep their slots, so positions never
 * shift. An empty author or voice credit goes through OrDefault, which puts the team name in its
 * place.
 */
#include "core/app/about_lines.h"

#include "core/app/program_title.h"
#include "core/game/zunta_game.h"

namespace zunta {
namespace {

constexpr std::string_view kProductName = kProgramTitle;
constexpr std::string_view kMakersTeam = "Команда Quarn ZUNTA";
constexpr std::string_view kPlaceLine = "Россия — 2008";

std::string OrDefault(const std::string& text) {
  return text.empty() ? std::string(kMakersTeam) : text;
}

}  // namespace

std::array<AboutLine, kAboutLineCount> AboutLines(const ZUNTAGame& game,
                                                  const ProgramVersion& version) {
  // One flag serves both the heading and the names, so that neither shows without the other.
  const bool consulted = !game.Consulting().empty();
  // Order matters: kAboutContactLine is 6, which counted from 0 is the entry that holds
  // kContactMail.
  return {{
      {"Обучающая игровая программа «" + std::string(kProductName) + "»", false, true},
      {"Производитель: " + version.Company, false, true},
      {"Версия " + std::to_string(version.Major) + "." + std::to_string(version.Minor), false,
       true},
      {"Авторы:", true, true},
      {std::string(kMakersTeam), false, true},
      {"Программирование и дизайн:", true, true},
      {"Студия " + version.Company + ", " + std::string(kContactMail), false, true},
      {"Роли озвучивали:", true, false},
      {OrDefault(game.SoundAuthors()), false, false},
      {"Подготовка материала:", true, true},
      {OrDefault(game.Author()), false, true},
      {"Консультанты", true, consulted},
      {game.Consulting(), false, consulted},
      {std::string(kPlaceLine), false, true},
  }};
}

std::string ContactLink() {
  return "mailto:" + std::string(kContactMail);
}

}  // namespace zunta
