#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/report/report_output.h"

namespace zunta {

// A CSV file as a spreadsheet on a Russian desktop reads it when double-clicked: UTF-8 behind a
// byte order mark (without one the file is read as Windows-1251), `;` between fields by default
// (the list separator there, since the comma is the decimal sign), times and fractions with a
// decimal comma, rows ending in CR LF. A field holding the separator, a quote or a line break is
// quoted, its quotes doubled. A text whose first character that is not a blank is = + - @, or
// that begins with a tab, a CR or an LF, gets a leading apostrophe, so that a pseudonym cannot be
// taken for a formula; control characters other than the tab are written as U+FFFD.
class CsvText {
 public:
  // `separator` is written between fields; `;`, `,` and tab are the usual ones. With a sink, the
  // text goes to it a piece at a time as rows end (Finish sends the rest), and Bytes holds only
  // what has not gone yet.
  explicit CsvText(char separator = ';', TextSink* sink = nullptr);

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
  // Sends what is left to the sink.
  void Finish();

 private:
  void Field(std::string_view text);

  char separator_;
  TextSink* sink_;
  bool rowStarted_ = false;
  std::string bytes_;
};

}  // namespace zunta
