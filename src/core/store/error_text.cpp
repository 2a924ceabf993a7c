#include "core/store/error_text.h"

#include <array>

namespace zunta {

namespace {

struct CatalogueEntry {
  const char* russian;
  const char* english;
};

// Indexed by number - 1. The English texts name the users file also where the results file
// failed: other programs compare them as they stand.
constexpr std::array<CatalogueEntry, 12> kCatalogue = {{
    {"Не задан файл данных", "Users Data File not set"},
    {"Неправильный формат файла данных", "Invalid Users Data File"},
    {"Имя пользователя задано неправильно", "Name not found"},
    {"Имя пользователя уже используется", "Name already exists"},
    {"Ошибка при чтении файла данных", "Error reading Users Data File"},
    {"Слишком много пользователей", "Too much Users"},
    {"Неправильный номер параметра", "Invalid parameter index"},
    {"Невозможно открыть файл данных", "Unable to open Users Data File"},
    {"", ""},
    {"Нельзя удалить пользователя Зунта", "Unable to delete Zunta User"},
    {"Файл данных нельзя прочитать", "Unable to read Users Data File"},
    {"Файл данных нельзя записать", "Unable to write Users Data File"},
}};

}  // namespace

std::string ErrorText(int32_t number, int32_t language) {
  if (number < 1 || number > static_cast<int32_t>(kCatalogue.size())) return {};
  const CatalogueEntry& entry = kCatalogue[static_cast<size_t>(number - 1)];
  return language == kRussianLanguage ? entry.russian : entry.english;
}

}  // namespace zunta
