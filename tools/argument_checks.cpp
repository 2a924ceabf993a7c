#include "argument_checks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/text/character_class.h"
#include "core/text/code_page.h"
#include "core/text/utf8.h"

namespace zunta::tool {

namespace {

std::string CodePoint(int32_t point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
  return text;
}

std::string ControlName(int32_t point) {
  switch (point) {
    case '\t':
      return " (a tab)";
    case '\n':
      return " (a line break)";
    case '\r':
      return " (a carriage return)";
    default:
      return "";
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits, one '.' or ',', digits: a number with a fractional part, as "15.3" or "15,3".
bool IsFraction(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos || point == 0 || point + 1 == text.size()) return false;
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), IsDigit);
  };
  return digits(text.substr(0, point)) && digits(text.substr(point + 1));
}

}  // namespace

bool WantsHelp(const Args& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

std::optional<std::string> StoredTextProblem(std::string_view Name, std::string_view text) {
  const std::string name(Name);
  if (text.empty()) return name + " is empty";
  int character = 0;
  for (size_t next = 0; next < text.size();) {
    const size_t start = next;
    const int32_t point = NextCodePoint(text, next);
    ++character;
    const std::string where = " at character " + std::to_string(character);
    if (point < 0) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[start]));
      return name + " is not UTF-8 text: byte " + byte + where +
             " begins no character; give the arguments in UTF-8";
    }
    if (IsControlCharacter(point)) {
      return name + " holds the control character " + CodePoint(point) + ControlName(point) +
             where + "; it must be one line of visible characters";
    }
    // A character comes back as typed only when the code page has a byte that reads as it.
    const std::string_view typed = text.substr(start, next - start);
    if (FromCodePage(ToCodePage(typed)) != typed) {
      return name + " holds " + CodePoint(point) + " «" + std::string(typed) + "»" + where +
             ", which the store files cannot hold: they keep Windows-1251 characters only "
             "(Cyrillic and Latin letters without accents, digits, punctuation)";
    }
  }
  return std::nullopt;
}

std::optional<int64_t> ReadNumber(const NumberArgument& argument, std::string_view text,
                                  std::string& problem) {
  const std::string name(argument.Name);
  const std::string said = " is outside " + std::to_string(argument.Min) + " to " +
                           std::to_string(argument.Max) + ": " + std::string(argument.Meaning);
  // from_chars takes a minus sign but no plus sign; a plus sign before digits is fine as well.
  std::string_view digits = text;
  if (digits.size() > 1 && digits[0] == '+' && IsDigit(digits[1])) digits.remove_prefix(1);
  int64_t value = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, status] = std::from_chars(digits.data(), end, value);
  if (stop != end || digits.empty() ||
      (status != std::errc() && status != std::errc::result_out_of_range)) {
    problem = name + " \"" + std::string(text) + "\" is " +
              (IsFraction(text) ? "not a whole number" : "not a number") + ": " +
              std::string(argument.Meaning);
    return std::nullopt;
  }
  if (status == std::errc::result_out_of_range) {
    problem = name + " " + std::string(text) + said;
    return std::nullopt;
  }
  if (value < 0 && argument.Min == 0) {
    problem = name + " " + std::to_string(value) + " is negative: " + std::string(argument.Meaning);
    return std::nullopt;
  }
  if (value < argument.Min || value > argument.Max) {
    problem = name + " " + std::to_string(value) + said;
    return std::nullopt;
  }
  return value;
}

}  // namespace zunta::tool
