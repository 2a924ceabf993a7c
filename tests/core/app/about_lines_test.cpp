// The about box's lines: the product, maker and version, the fixed credits, and the current
// game's credits with their defaults and hidden lines.
#include "core/app/about_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game/zunta_game.h"

namespace zunta {
namespace {

ZUNTAGame Game(const char* author, const char* voices, const char* consulting) {
  ZUNTAGame game;
  game.SetAuthor(author);
  game.SetSoundAuthors(voices);
  game.SetConsulting(consulting);
  return game;
}

// The fixed lines and their headings, whatever the game.
TEST(AboutLinesTest, ProductMakerAndVersion) {
  const auto lines = AboutLines(Game("", "", ""), ProgramVersion{"Quarn", 3, 12});
  EXPECT_EQ(lines[0].Text, "Обучающая игровая программа «2008 Quarn ZUNTA»");
  EXPECT_EQ(lines[1].Text, "Производитель: Quarn");
  EXPECT_EQ(lines[2].Text, "Версия 3.12");
  EXPECT_EQ(lines[3].Text, "Авторы:");
  EXPECT_EQ(lines[5].Text, "Программирование и дизайн:");
  EXPECT_EQ(lines[7].Text, "Роли озвучивали:");
  EXPECT_EQ(lines[9].Text, "Подготовка материала:");
  EXPECT_EQ(lines[11].Text, "Консультанты");
  EXPECT_NE(lines[13].Text.find(" — "), std::string::npos);
  EXPECT_NE(lines[kAboutContactLine].Text.find(kContactMail), std::string::npos);
  EXPECT_EQ(ContactLink(), "mailto:" + std::string(kContactMail));
  for (int i = 0; i < kAboutLineCount; ++i) {
    const bool heading = i == 3 || i == 5 || i == 7 || i == 9 || i == 11;
    EXPECT_EQ(lines[static_cast<size_t>(i)].Heading, heading) << i;
    EXPECT_FALSE(lines[static_cast<size_t>(i)].Text.empty() &&
                 lines[static_cast<size_t>(i)].Visible)
        << "an empty line is shown: " << i;
  }
}

// The game's author and voices with the maker's as default; the voice lines always hidden; the
// consultants shown only when the game names some.
TEST(AboutLinesTest, GameCredits) {
  struct Case {
    const char* what;
    ZUNTAGame game;
    bool defaultAuthor;
    bool defaultVoices;
    bool consulted;
  };
  const Case cases[] = {
      {"all named", Game("И. Петрова", "Д. Смирнов", "А. Козлов, к. п. н."), false, false, true},
      {"none named", Game("", "", ""), true, true, false},
      {"author only", Game("И. Петрова", "", ""), false, true, false},
      {"consultants only", Game("", "", "А. Козлов"), true, true, true},
  };
  const auto fixed = AboutLines(Game("", "", ""), {"Quarn", 1, 0});
  const std::string makers = fixed[10].Text;
  ASSERT_FALSE(makers.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lines = AboutLines(c.game, {"Quarn", 1, 0});
    EXPECT_EQ(lines[10].Text, c.defaultAuthor ? makers : c.game.Author());
    EXPECT_EQ(lines[8].Text, c.defaultVoices ? makers : c.game.SoundAuthors());
    EXPECT_EQ(lines[12].Text, c.game.Consulting());
    EXPECT_FALSE(lines[7].Visible);
    EXPECT_FALSE(lines[8].Visible);
    EXPECT_TRUE(lines[9].Visible);
    EXPECT_TRUE(lines[10].Visible);
    EXPECT_EQ(lines[11].Visible, c.consulted);
    EXPECT_EQ(lines[12].Visible, c.consulted);
  }
}

}  // namespace
}  // namespace zunta
