// The small writers under the report: numbers, CSV fields, markup and charts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/report/csv_text.h"
#include "core/report/html_text.h"
#include "core/report/report_numbers.h"
#include "core/report/svg_chart.h"

namespace zunta {
namespace {

// Seconds and tenths with a decimal comma, means rounded half to even, and the dialog's rounding
// of stored times to whole hundredths within 32 bits.
TEST(ReportNumbers, Texts) {
  const struct {
    int64_t hundredths;
    const char* seconds;
  } seconds[] = {{0, "0,00"},
                 {7, "0,07"},
                 {543, "5,43"},
                 {6543, "65,43"},
                 {360000, "3600,00"},
                 {-57, "-0,57"},
                 {std::numeric_limits<int64_t>::min(), "-92233720368547758,08"}};
  for (const auto& row : seconds) EXPECT_EQ(SecondsText(row.hundredths), row.seconds);
  EXPECT_EQ(TenthsText(45), "4,5");
  EXPECT_EQ(TenthsText(60), "6,0");
  EXPECT_EQ(TenthsText(-5), "-0,5");

  const struct {
    int64_t sum, count, tenths;
  } means[] = {{17, 3, 57}, {11, 2, 55}, {1, 4, 2}, {3, 4, 8}, {5, 0, 0}, {-1, 4, -2}};
  for (const auto& row : means) {
    EXPECT_EQ(MeanInTenths(row.sum, row.count), row.tenths) << row.sum << "/" << row.count;
  }

  const struct {
    int64_t raw;
    int32_t shown;
  } times[] = {{1005000, 100},
               {1015000, 102},
               {1004999, 100},
               {std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max()},
               {std::numeric_limits<int64_t>::min(), std::numeric_limits<int32_t>::min()}};
  for (const auto& row : times) EXPECT_EQ(ShownHundredths(Currency::FromRaw(row.raw)), row.shown);
}

// Quoting follows the separator in use; texts that a spreadsheet would run as formulas are
// written as text, numbers never are.
TEST(CsvText, Fields) {
  const struct {
    char separator;
    std::string text;
    const char* field;
  } texts[] = {
      {';', "Кира", "Кира"},
      {';', "a;b", "\"a;b\""},
      {';', "a,b", "a,b"},
      {',', "a,b", "\"a,b\""},
      {';', "Ми\"ла", "\"Ми\"\"ла\""},
      {';', "a\r\nb",
       "a\xEF\xBF\xBD\xEF\xBF\xBD"
       "b"},
      {';', "esc\x1B[31m", "esc\xEF\xBF\xBD[31m"},
      {';', std::string("\0x", 2), "\xEF\xBF\xBDx"},
      {';', "=1+2", "'=1+2"},
      {';', "+7", "'+7"},
      {';', "-x", "'-x"},
      {';', "@x", "'@x"},
      {';', "\tx", "'\tx"},
      {'\t', "\tx", "\"'\tx\""},
      {';', "a=b", "a=b"},
      {';', " =cmd", "' =cmd"},
      {';', "  \t@x", "'  \t@x"},
      {';', "\n=1+1", "'\xEF\xBF\xBD=1+1"},
      {';', "\r-2", "'\xEF\xBF\xBD-2"},
      {';', " x=1", " x=1"},
      {';', "", ""},
  };
  for (const auto& row : texts) {
    CsvText csv(row.separator);
    csv.Text(row.text);
    EXPECT_EQ(csv.Bytes(), std::string("\xEF\xBB\xBF") + row.field) << row.text;
  }
  CsvText semicolons;
  semicolons.Number(-5).Seconds(-57).Tenths(45).Empty().EndRow().Text("x").EndRow();
  EXPECT_EQ(semicolons.Bytes(), "\xEF\xBB\xBF-5;-0,57;4,5;\r\nx\r\n");
  CsvText commas(',');
  commas.Seconds(6543).Number(3).EndRow();
  EXPECT_EQ(commas.Bytes(), "\xEF\xBB\xBF\"65,43\",3\r\n");
}

// Markup characters become references and control characters U+FFFD; long labels are cut with
// an ellipsis, counted in characters, not bytes.
TEST(HtmlText, EscapingAndShortening) {
  std::string markup;
  AppendEscaped(markup, "<a href='x'>&\"\x01\t\x7F");
  EXPECT_EQ(markup, "&lt;a href=&#39;x&#39;&gt;&amp;&quot;\xEF\xBF\xBD\t\xEF\xBF\xBD");
  EXPECT_EQ(Shortened("Геометрия", 4), "Геом…");
  EXPECT_EQ(Shortened("Геом", 4), "Геом");
  EXPECT_EQ(Shortened("", 0), "");
}

// Bars are as long as their share of the scale, within the row; the label is escaped, shortened
// on the bar and whole in its title.
TEST(SvgChart, Bars) {
  const std::string label = "<Очень длинное название игры, которое не помещается на полосе>";
  const std::string svg = HorizontalBarsSvg(
      {{label, 5, "5 из 10"}, {"b", 20, "20"}, {"c", -3, "-3"}}, 10, "Победители");
  EXPECT_EQ(svg.find("<Очень"), std::string::npos);
  EXPECT_NE(svg.find("<title>&lt;Очень длинное название игры, которое не помещается на полосе&gt;: "
                     "5 из 10</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">&lt;Очень длинное название игры, которое не п…</text>"), std::string::npos);
  // The bar area is 310 units wide: half, full (held to the scale) and none.
  EXPECT_NE(svg.find("width=\"155\" height=\"14\" fill=\"#4a7ab5\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"310\" height=\"14\" fill=\"#4a7ab5\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"0\" height=\"14\" fill=\"#4a7ab5\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"180mm\""), std::string::npos);

  const std::string spread = GradeSpreadSvg({4, 0, 2, 0, 1});
  EXPECT_NE(spread.find("<title>6: 4, 5: 0, 4: 2, 3: 0, 2: 1</title>"), std::string::npos);
  // The largest count fills the 22 units; the others their share, rounded down.
  EXPECT_NE(spread.find("y=\"8\" width=\"16\" height=\"22\" fill=\"#1a9850\""), std::string::npos);
  EXPECT_NE(spread.find("height=\"11\" fill=\"#d9ef8b\""), std::string::npos);
  EXPECT_NE(spread.find("height=\"5\" fill=\"#d73027\""), std::string::npos);
  EXPECT_NE(spread.find("height=\"0\" fill=\"#91cf60\""), std::string::npos);
}

}  // namespace
}  // namespace zunta
