/*
 * Builds the CSV in one growing string: the public calls format a value and hand it to Field,
 * which adds separators and quotes, and EndRow closes the row.
 */
#include "core/report/csv_text.h"

#include "core/report/report_numbers.h"

namespace zunta {

CsvText::CsvText(char separator) : separator_(separator), bytes_("\xEF\xBB\xBF") {}

CsvText& CsvText::Text(std::string_view text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    Field("'" + std::string(text));
  } else {
    Field(text);
  }
  return *this;
}

// Goes straight to Field, so a negative number keeps its minus sign without an apostrophe.
CsvText& CsvText::Number(int64_t value) {
  Field(std::to_string(value));
  return *this;
}

CsvText& CsvText::Seconds(int64_t hundredths) {
  Field(SecondsText(hundredths));
  return *this;
}

CsvText& CsvText::Tenths(int64_t tenths) {
  Field(TenthsText(tenths));
  return *this;
}

CsvText& CsvText::Empty() {
  Field({});
  return *this;
}

CsvText& CsvText::EndRow() {
  bytes_ += "\r\n";
  rowStarted_ = false;
  return *this;
}

void CsvText::Field(std::string_view text) {
  if (rowStarted_) bytes_ += separator_;
  // A flag is needed because an empty first field adds no bytes, yet the next one still needs its
  // separator.
  rowStarted_ = true;
  const char special[] = {separator_, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
    bytes_ += text;
    return;
  }
  // For example, a"b is written as "a""b".
  bytes_ += '"';
  for (const char c : text) {
    if (c == '"') bytes_ += '"';
    bytes_ += c;
  }
  bytes_ += '"';
}

}  // namespace zunta
