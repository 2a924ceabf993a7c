/*
 * Builds the user's text for a StoreError from its description and the error number that may lead
 * its source. A number with a known meaning adds that phrase; otherwise the raw source follows in
 * parentheses. The same parsing lets a caller tell a lock conflict from other failures to open.
 */
#include "core/store/store_error_reason.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

namespace zunta {

namespace {

// The error number a source of errors 8, 11 and 12 begins with, if it does.
std::optional<int> FailureNumber(std::string_view source) {
  int number = 0;
  const auto [end, problem] = std::from_chars(source.data(), source.data() + source.size(), number);
  // The end check must come before `*end`, which would otherwise read past the view. "13: x" gives
  // 13, while a bare "13" or "13 x" gives nullopt.
  if (problem != std::errc() || end == source.data() || end == source.data() + source.size() ||
      *end != ':') {
    return std::nullopt;
  }
  return number;
}

// What the failure means for the user; "" where the description says enough.
std::string_view Meaning(int number) {
  switch (number) {
    case EAGAIN:
      return "общий файл занят другим компьютером";
    case EACCES:
    case EPERM:
      return "нет права на запись или чтение этого файла или его папки";
    case EROFS:
      return "папка открыта только для чтения";
    case ENOENT:
    case ENOTDIR:
      return "файл или его папка не найдены";
    case ENOSPC:
#if defined(EDQUOT)  // Windows's C runtime has no disk quota error
    case EDQUOT:
#endif
      return "на диске нет места";
    case EISDIR:
      return "на месте файла лежит папка";
    case EBADMSG:
      return "файл повреждён";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case EIO:
      return "ошибка ввода-вывода";
    default:
      return {};
  }
}

}  // namespace

bool HeldElsewhere(const StoreError& error) {
  // A source with no leading number gives nullopt, which never equals EAGAIN.
  return error.number == StoreError::kCannotOpen && FailureNumber(error.source) == EAGAIN;
}

std::string StoreErrorReason(const StoreError& error) {
  std::string reason = error.description;
  // For these two errors the source is left out, even when it is set.
  if (error.number == StoreError::kPathNotSet || error.number == StoreError::kInvalidFile) {
    return reason;
  }
  if (const std::optional<int> number = FailureNumber(error.source)) {
    if (const std::string_view meaning = Meaning(*number); !meaning.empty()) {
      return reason + ": " + std::string(meaning);
    }
  }
  // Reached with no number or one that Meaning does not know, so the source's detail still shows.
  return error.source.empty() ? reason : reason + " (" + error.source + ")";
}

}  // namespace zunta
