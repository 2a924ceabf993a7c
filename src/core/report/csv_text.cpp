#include "core/report/csv_text.h"

#include "core/report/report_numbers.h"
#include "core/text/visible_text.h"

namespace zunta {

namespace {

// Rows go to the sink in pieces of about this size.
constexpr size_t kPiece = size_t{64} << 10;

}  // namespace

CsvText::CsvText(char separator, TextSink* sink)
    : separator_(separator), sink_(sink), bytes_("\xEF\xBB\xBF") {}

CsvText& CsvText::Text(std::string_view text) {
  // The guard looks at the text as it arrives: a line break in front is written as U+FFFD, but a
  // spreadsheet reading another program's copy of the text would still see it.
  const std::string visible = VisibleText(text);
  Field(LooksLikeFormula(text) || LooksLikeFormula(visible) ? "'" + visible : visible);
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
  if (sink_ != nullptr && bytes_.size() >= kPiece) Finish();
  return *this;
}

void CsvText::Finish() {
  if (sink_ == nullptr) return;
  sink_->Write(bytes_);
  bytes_.clear();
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
