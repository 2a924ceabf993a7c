#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zunta {

// A CSV file as a spreadsheet on a Russian desktop reads it when double-clicked: UTF-8 behind a
// byte order mark (without one the file is read as Windows-1251), `;` between fields by default
// (the list separator there, since the comma is the decimal sign), times and fractions with a
// decimal comma, rows ending in CR LF. A field holding the separator, a quote or a line break is
// quoted, its quotes doubled. A text that begins with = + - @, a tab or a CR gets a leading
// apostrophe, so that a pseudonym cannot be taken for a formula.
class CsvText {
 public:
  // `separator` is written between fields; `;`, `,` and tab are the usual ones.
  explicit CsvText(char separator = ';');

  CsvText& Text(std::string_view text);
  CsvText& Number(int64_t value);
  // Hundredths of a second as seconds: 6543 gives 65,43.
  CsvText& Seconds(int64_t hundredths);
  // Tenths: 45 gives 4,5.
  CsvText& Tenths(int64_t tenths);
  CsvText& Empty();
  CsvText& EndRow();

  // The file so far, the byte order mark first.
  const std::string& Bytes() const { return bytes_; }

 private:
  void Field(std::string_view text);

  char separator_;
  bool rowStarted_ = false;
  std::string bytes_;
};

}  // namespace zunta
