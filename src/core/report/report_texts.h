#pragma once

#include <string_view>

// The Russian words of the class report, shared by the page and the CSV files so that both name
// their columns alike.
namespace zunta::report_texts {

inline constexpr std::string_view kTitle = "Отчёт по классу";

inline constexpr std::string_view kNumber = "№";
inline constexpr std::string_view kGame = "Игра";
inline constexpr std::string_view kId = "Идентификатор";
inline constexpr std::string_view kInLibrary = "В библиотеке";
inline constexpr std::string_view kWinners = "Победителей";
inline constexpr std::string_view kWins = "Побед";
inline constexpr std::string_view kRecord = "Рекорд";
inline constexpr std::string_view kHolder = "Рекордсмен";
inline constexpr std::string_view kAverageTime = "Среднее время";
inline constexpr std::string_view kGrades = "Оценки";
inline constexpr std::string_view kGrade = "Оценка";
inline constexpr std::string_view kOtherGrades = "Другие оценки";
inline constexpr std::string_view kPupil = "Псевдоним";
inline constexpr std::string_view kInPlayersFile = "В списке игроков";
inline constexpr std::string_view kGamesWon = "Выиграно игр";
inline constexpr std::string_view kAverageGrade = "Средняя оценка";
inline constexpr std::string_view kBest = "Лучшее время";
inline constexpr std::string_view kGameRecord = "Рекорд игры";
inline constexpr std::string_view kBehind = "Отставание от рекорда";
inline constexpr std::string_view kPlays = "Игр сыграно";
inline constexpr std::string_view kLogWins = "Побед по журналу";
inline constexpr std::string_view kLosses = "Поражений";
inline constexpr std::string_view kFirstPlay = "Первая игра";
inline constexpr std::string_view kLastPlay = "Последняя игра";
inline constexpr std::string_view kWeek = "Неделя с";
// The two answers fill the CSV columns kInLibrary and kInPlayersFile.
inline constexpr std::string_view kYes = "да";
inline constexpr std::string_view kNo = "нет";

// The unit that a CSV column of times names in its head: the times are seconds there.
inline constexpr std::string_view kSecondsUnit = ", с";

}  // namespace zunta::report_texts
