/*
 * Checks command-line words and turns a fault into a message that names the argument.
 * StoredTextProblem walks a text character by character and reports the first one that cannot be
 * kept; ReadNumber parses a whole number and holds it against the range of its argument. Their
 * optionals have opposite senses: nullopt from StoredTextProblem means that the text is fine,
 * nullopt from ReadNumber that problem holds the message.
 */
#include "argument_checks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/text/character_class.h"
#include "core/text/code_page.h"
#include "core/text/utf8.h"
#include "tool_text.h"

namespace zunta::tool {

namespace {

// Pads to four hexadecimal digits and lets longer values run on: 0xE9 gives U+00E9, 0x1F600 gives
// U+1F600.
std::string CodePoint(int32_t point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
  return text;
}

std::string ControlName(int32_t point) {
  switch (point) {
    case '\t':
      return Tr(" (a tab)");
    case '\n':
      return Tr(" (a line break)");
    case '\r':
      return Tr(" (a carriage return)");
    default:
      return "";
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits, one '.' or ',', digits: a number with a fractional part, as "15.3" or "15,3".
bool IsFraction(std::string_view text) {
  // After an optional sign both parts need digits: "-15.3" passes, while ".5", "15." and "1.2.3"
  // do not, the last because its second part holds another point.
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
  if (text.empty()) return Fill(Tr("{1} is empty"), {Name});
  int character = 0;
  for (size_t next = 0; next < text.size();) {
    // The loop has no step of its own and relies on NextCodePoint to move next on; start keeps the
    // first byte for the messages and for the slice compared below.
    const size_t start = next;
    const int32_t point = NextCodePoint(text, next);
    // Counts characters, not bytes, to match what the user sees: in "ЯЯé" the é is character 3,
    // though it begins at the fifth byte.
    ++character;
    const std::string where = std::to_string(character);
    if (point < 0) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[start]));
      return Fill(Tr("{1} is not UTF-8 text: byte {2} at character {3} begins no character; give "
                     "the arguments in UTF-8"),
                  {Name, byte, where});
    }
    if (IsControlCharacter(point)) {
      return Fill(Tr("{1} holds the control character {2}{3} at character {4}; it must be one "
                     "line of visible characters"),
                  {Name, CodePoint(point), ControlName(point), where});
    }
    // A character comes back as typed only when the code page has a byte that reads as it.
    const std::string_view typed = text.substr(start, next - start);
    if (FromCodePage(ToCodePage(typed)) != typed) {
      return Fill(Tr("{1} holds {2} {3} at character {4}, which the store files cannot hold: "
                     "they keep Windows-1251 characters only (Cyrillic and Latin letters without "
                     "accents, digits, punctuation)"),
                  {Name, CodePoint(point), "«" + std::string(typed) + "»", where});
    }
  }
  return std::nullopt;
}

std::optional<int64_t> ReadNumber(const NumberArgument& argument, std::string_view text,
                                  std::string& problem) {
  const std::string low = std::to_string(argument.Min);
  const std::string high = std::to_string(argument.Max);
  const std::string_view meaning = Tr(argument.Meaning);
  // from_chars takes a minus sign but no plus sign; a plus sign before digits is fine as well.
  std::string_view digits = text;
  // The plus sign goes only when a digit follows, so "+5" reads as 5 while "+-5" keeps its plus
  // and is refused instead of being read as -5.
  if (digits.size() > 1 && digits[0] == '+' && IsDigit(digits[1])) digits.remove_prefix(1);
  int64_t value = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, status] = std::from_chars(digits.data(), end, value);
  // Stopping short of the end refuses "12abc". A number too large for int64_t is let through here,
  // because it is made of digits and belongs to the range message below.
  if (stop != end || digits.empty() ||
      (status != std::errc() && status != std::errc::result_out_of_range)) {
    problem = Fill(IsFraction(text) ? Tr("{1} \"{2}\" is not a whole number: {3}")
                                    : Tr("{1} \"{2}\" is not a number: {3}"),
                   {argument.Name, text, meaning});
    return std::nullopt;
  }
  // from_chars leaves value unchanged on overflow, so the message shows the typed text and not
  // value.
  if (status == std::errc::result_out_of_range) {
    problem =
        Fill(Tr("{1} {2} is outside {3} to {4}: {5}"), {argument.Name, text, low, high, meaning});
    return std::nullopt;
  }
  // With Min 0 a negative number gets the plainer message; with Min 2, -3 falls through to the
  // range message.
  if (value < 0 && argument.Min == 0) {
    problem = Fill(Tr("{1} {2} is negative: {3}"), {argument.Name, std::to_string(value), meaning});
    return std::nullopt;
  }
  if (value < argument.Min || value > argument.Max) {
    problem = Fill(Tr("{1} {2} is outside {3} to {4}: {5}"),
                   {argument.Name, std::to_string(value), low, high, meaning});
    return std::nullopt;
  }
  return value;
}

}  // namespace zunta::tool
