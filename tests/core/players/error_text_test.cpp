#include "core/store/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/store/store_error.h"
#include "core/store/store_error_reason.h"

namespace zunta {
namespace {

// Other programs compare these texts as they stand: every number in both languages.
TEST(ErrorText, CatalogueInBothLanguages) {
  const struct {
    int number;
    const char* russian;
    const char* english;
  } catalogue[] = {
      {1, "Не задан файл данных", "Users Data File not set"},
      {2, "Неправильный формат файла данных", "Invalid Users Data File"},
      {3, "Имя пользователя задано неправильно", "Name not found"},
      {4, "Имя пользователя уже используется", "Name already exists"},
      {5, "Ошибка при чтении файла данных", "Error reading Users Data File"},
      {6, "Слишком много пользователей", "Too much Users"},
      {7, "Неправильный номер параметра", "Invalid parameter index"},
      {8, "Невозможно открыть файл данных", "Unable to open Users Data File"},
      {10, "Нельзя удалить пользователя Зунта", "Unable to delete Zunta User"},
      {11, "Файл данных нельзя прочитать", "Unable to read Users Data File"},
      {12, "Файл данных нельзя записать", "Unable to write Users Data File"},
  };
  for (const auto& entry : catalogue) {
    // 1049 and 1033 are the Windows language identifiers of Russian and English; the unknown
    // language 0 falls back to English.
    EXPECT_EQ(ErrorText(entry.number, 1049), entry.russian) << entry.number;
    EXPECT_EQ(ErrorText(entry.number, 1033), entry.english) << entry.number;
    EXPECT_EQ(ErrorText(entry.number, 0), entry.english) << entry.number;
  }
}

// Numbers outside the catalogue, and the gap at 9, have no text in either language.
TEST(ErrorText, EmptyOutsideTheCatalogue) {
  // Besides the gap, these are the neighbours of both ends of 1 to 12, a negative number and one
  // far above.
  for (const int number : {9, 0, 13, -1, 1000}) {
    EXPECT_EQ(ErrorText(number, 1049), "") << number;
    EXPECT_EQ(ErrorText(number, 1033), "") << number;
  }
}

// Each named error carries its catalogue number, its source and always the Russian text.
TEST(StoreError, NamedErrorsCarryNumberSourceAndRussianText) {
  struct Case {
    StoreError error;
    int32_t number;
    std::string source;
    std::string description;
  };
  const Case cases[] = {
    {StoreError::PathNotSet("LRNUsers"), 1, "LRNUsers", "Не задан файл данных"},
    {StoreError::InvalidFile("LRNSess"), 2, "LRNSess", "Неправильный формат файла данных"},
    {StoreError::CannotOpen(ENOENT), 8, "2: No such file or directory",
     "Невозможно открыть файл данных"},
    {StoreError::CannotRead(EIO), 11, "5: Input/output error", "Файл данных нельзя прочитать"},
#if defined(_WIN32)
    // The C runtime of Windows numbers it otherwise and has no words for it.
    {StoreError::Damaged(), 11, std::to_string(EBADMSG) + ": Unknown error",
     "Файл данных нельзя прочитать"},
#else
    {StoreError::Damaged(), 11, "74: Bad message", "Файл данных нельзя прочитать"},
#endif
    {StoreError::CannotWrite(ENOSPC), 12, "28: No space left on device",
     "Файл данных нельзя записать"},
    {StoreError::CannotWrite(std::string("why")), 12, "why", "Файл данных нельзя записать"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.error.number, c.number);
    EXPECT_EQ(c.error.source, c.source);
    EXPECT_EQ(c.error.description, c.description);
  }
  EXPECT_NE(DamagedContentFailure(), 0);
}

// The reason the window shows: the description, then what the failure means for a pupil or a
// teacher where its number says it; a failure without such words keeps its source; a held lock
// is told apart from every other failure to open.
TEST(StoreErrorReason, SaysWhatTheFailureMeans) {
  const struct {
    StoreError error;
    const char* reason;
    bool held;
  } cases[] = {
      {StoreError::CannotOpen(EAGAIN),
       "Невозможно открыть файл данных: общий файл занят другим компьютером", true},
      {StoreError::CannotOpen(EACCES),
       "Невозможно открыть файл данных: нет права на запись или чтение этого файла или его папки",
       false},
      {StoreError::CannotWrite(EROFS),
       "Файл данных нельзя записать: папка открыта только для чтения", false},
      {StoreError::CannotWrite(ENOSPC), "Файл данных нельзя записать: на диске нет места", false},
      {StoreError::Damaged(), "Файл данных нельзя прочитать: файл повреждён", false},
      {StoreError::CannotOpen(ENOENT),
       "Невозможно открыть файл данных: файл или его папка не найдены", false},
      {StoreError::CannotRead(EXDEV),
       "Файл данных нельзя прочитать (18: Invalid cross-device link)", false},
      {StoreError::CannotWrite(std::string("a journal was set aside as x")),
       "Файл данных нельзя записать (a journal was set aside as x)", false},
      {StoreError::PathNotSet("LRNSess"), "Не задан файл данных", false},
      {StoreError::InvalidFile("LRNUsers"), "Неправильный формат файла данных", false},
      {StoreError::CannotRead(EAGAIN),
       "Файл данных нельзя прочитать: общий файл занят другим компьютером", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.source);
    EXPECT_EQ(StoreErrorReason(c.error), c.reason);
    EXPECT_EQ(HeldElsewhere(c.error), c.held);
  }
}

}  // namespace
}  // namespace zunta
