/*
 * Builds the report page as a fixed run of sections: each section function reads the same const
 * ClassReport and appends to one shared Page, which passes the markup on to the sink in pieces.
 * Markup of our own and finished SVG go in through Raw, names and other plain text through Text,
 * which escapes them. WriteHead has to come first, as it opens the document and the body; the
 * sections after it close every tag they open, and the script ends the page. Games are referred to
 * by their index in Games(), and the number shown in the games table, the chart and the matrix
 * heads is that index plus one, so these must keep the same order. Columns that need the log of
 * plays are tested for in the head and again in the rows, and the two tests must agree.
 */
#include "core/report/report_html.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "core/players/play_record.h"
#include "core/report/html_text.h"
#include "core/report/report_numbers.h"
#include "core/report/report_texts.h"
#include "core/report/svg_chart.h"
#include "core/text/time_text.h"

namespace zunta {

namespace {

namespace texts = report_texts;

// Games per block of the matrix: a block with the pupils' names fits the width of A4.
constexpr size_t kMatrixGames = 16;
// Bars per chart, so that one chart fits a printed page.
constexpr size_t kChartBars = 30;
// Weeks the chart of plays per week shows, up to the last week of the log.
constexpr int64_t kChartWeeks = 26;

// Fills a cell whose figure does not exist, such as the record of a game nobody won, so that it
// cannot be read as a zero and the row keeps its number of cells.
constexpr std::string_view kNone = "—";

// The class names and ids here are the ones the functions below write, so a change of either needs
// the other. The string is raw, so the backslash of \25B2 reaches the browser as a CSS escape.
// GradeStyles() adds the colours of the grades after this text.
constexpr std::string_view kStyle = R"(
body{font-family:"DejaVu Sans",Tahoma,Verdana,Arial,sans-serif;font-size:10pt;color:#1a1a1a;
max-width:200mm;margin:1.5em auto;padding:0 1em}
h1{font-size:18pt;margin:0 0 .2em}
h2{font-size:13pt;margin:1.6em 0 .5em;border-bottom:1px solid #999}
.meta,.hint,.note{color:#555}
.note,.hint{font-size:9pt}
table{border-collapse:collapse;margin:.3em 0 1em}
th,td{border:1px solid #bbb;padding:2px 5px;vertical-align:middle}
th{background:#e4e0d8;text-align:left}
th.n{text-align:right}
td.n{text-align:right;white-space:nowrap}
#games,#plays{width:100%}
#plays td+td{text-align:right;white-space:nowrap}
tbody tr:nth-child(even) td{background:#f6f4f0}
td.chart{padding:1px 3px}
td.rec{font-weight:bold}
tbody.who th{background:#f0ede6;font-size:10.5pt}
table.matrix th.game,table.matrix td.g{width:7mm;padding:2px 0;text-align:center}
table.matrix caption{text-align:left;font-weight:bold;padding:.2em 0}
th.sort{cursor:pointer}
th[aria-sort=ascending]::after{content:" \25B2"}
th[aria-sort=descending]::after{content:" \25BC"}
figure{margin:0 0 1em}
figcaption{font-weight:bold;margin:.3em 0}
ul.names{columns:3;padding-left:1.4em}
section.pupil-page{break-before:page;margin-top:2em}
section.pupil-page h2{font-size:16pt;border-bottom:2px solid #444}
table.facts th{font-weight:normal}
@page{size:A4;margin:12mm}
@media print{
body{max-width:none;margin:0;padding:0;font-size:9pt}
.hint{display:none}
h2{break-after:avoid}
tr,figure,svg{break-inside:avoid}
section.pupil-page{margin-top:0}
thead{display:table-header-group}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
}
)";

// Sorts a table of class "sortable" by the column whose head is clicked (or chosen with Enter):
// by the numbers in the cells' data-v, the best grade first, then the other way round; empty
// cells stay last, and equal cells keep the order of the names. Without scripts nothing changes.
constexpr std::string_view kScript = R"(
(function(){
var tables=document.querySelectorAll('table.sortable');
for(var t=0;t<tables.length;t++)prepare(tables[t]);
var hints=document.querySelectorAll('.hint');
for(var h=0;h<hints.length;h++)hints[h].hidden=false;
function prepare(table){
var heads=table.tHead.rows[0].cells;
for(var c=0;c<heads.length;c++)(function(c,th){
th.tabIndex=0;th.className+=' sort';
var go=function(){sortBy(table,c,th);};
th.addEventListener('click',go);
th.addEventListener('keydown',function(e){if(e.key==='Enter'||e.key===' '){e.preventDefault();go();}});
})(c,heads[c]);
}
function key(row,c){var v=row.cells[c].getAttribute('data-v');return v===null?null:Number(v);}
function sortBy(table,c,th){
var now=th.getAttribute('aria-sort');
var dir=now?(now==='ascending'?'descending':'ascending'):(th.getAttribute('data-first')||'descending');
var heads=table.tHead.rows[0].cells;
for(var i=0;i<heads.length;i++)heads[i].removeAttribute('aria-sort');
th.setAttribute('aria-sort',dir);
var sign=dir==='ascending'?1:-1;
var body=table.tBodies[0],rows=Array.prototype.slice.call(body.rows);
rows.sort(function(a,b){
var x=key(a,c),y=key(b,c);
if(x!==y){if(x===null)return 1;if(y===null)return -1;return sign*(x-y);}
return key(a,0)-key(b,0);
});
for(var r=0;r<rows.length;r++)body.appendChild(rows[r]);
}
})();
)";

// The page's markup, appended piece by piece and sent to the sink in pieces of some size.
class Page {
 public:
  // Room for 81920 bytes: an append of up to 16 KiB to a buffer just short of the sending size
  // fits without a reallocation.
  explicit Page(TextSink& sink) : sink_(sink) { html_.reserve(kPiece + kPiece / 4); }
  // Sends what is left when a Page goes out of scope early. After an explicit Flush the buffer is
  // empty and this does nothing.
  ~Page() { Flush(); }
  // A copy would hold the same unsent text, and both destructors would write it to the one sink.
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Appends as is, without escaping: for markup, style, script and SVG, not for names that come
  // from files.
  Page& Raw(std::string_view markup) {
    html_ += markup;
    return Sent();
  }
  // Appends escaped text. It also fills attribute values, such as the title of a matrix head, so
  // the escaping has to cover double quotes as well as angle brackets and ampersands.
  Page& Text(std::string_view text) {
    AppendEscaped(html_, text);
    return Sent();
  }
  // Leaves the size check to the next Raw or Text: a number adds at most 20 characters, so the
  // buffer passes the sending size by very little.
  Page& Number(int64_t value) {
    html_ += std::to_string(value);
    return *this;
  }
  // A cell of text, or of a number aligned right.
  Page& TextCell(std::string_view text) { return Raw("<td>").Text(text).Raw("</td>"); }
  Page& NumberCell(int64_t value) { return Raw("<td class=\"n\">").Number(value).Raw("</td>"); }
  // For a figure that is already text, such as a time, a decimal or the dash, aligned like the
  // numbers of NumberCell.
  Page& FigureCell(std::string_view text) {
    return Raw("<td class=\"n\">").Text(text).Raw("</td>");
  }
  Page& Head(std::string_view text, bool number = false) {
    return Raw(number ? "<th class=\"n\">" : "<th>").Text(text).Raw("</th>");
  }

  // An empty buffer never reaches the sink, so calling this twice in a row writes once.
  void Flush() {
    if (html_.empty()) return;
    sink_.Write(html_);
    html_.clear();
  }

 private:
  // A threshold, not a largest size: the buffer goes out whole once it holds 65536 bytes or more,
  // so one long chart makes a longer piece. A piece may end anywhere in the markup, even inside a
  // tag.
  static constexpr size_t kPiece = size_t{64} << 10;

  Page& Sent() {
    if (html_.size() >= kPiece) Flush();
    return *this;
  }

  // Held by reference: the sink must outlive the Page, whose destructor may still write to it.
  TextSink& sink_;
  std::string html_;
};

// A time as the statistics dialog writes it, from a difference that can pass 32 bits.
std::string ShownTime(int64_t hundredths) {
  // The difference of two 32-bit times can lie outside 32 bits, and a bare cast would then give an
  // unrelated time, even of the other sign. Clamping shows the nearest limit instead: 3000000000
  // becomes 2147483647.
  return TimeText(static_cast<int32_t>(std::clamp<int64_t>(
      hundredths, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

// One rule per cell class that GradeClass can return, so the two must cover the same grades. The
// selector has two classes, as in "table.matrix td.g5", and therefore outranks the background of
// even rows in kStyle; with a weaker one every second row would lose its grade colours.
std::string GradeStyles() {
  std::string css;
  for (int32_t grade = 2; grade <= 7; ++grade) {
    // 7 stands for every grade outside 2 to 6.
    css += "table.matrix td.g" + (grade == 7 ? std::string("x") : std::to_string(grade)) +
           "{background:" + std::string(GradeColour(grade)) +
           ";color:" + std::string(GradeTextColour(grade)) + "}\n";
  }
  return css;
}

// The class "g" gives the cell its width and centring, the second one its colour: grade 4 gives "g
// g4", while 0 or 9 gives "g gx".
std::string GradeClass(int32_t grade) {
  return grade >= 2 && grade <= 6 ? "g g" + std::to_string(grade) : "g gx";
}

// Pupils() also holds pupils who are not in the players file, so its size would count too many
// here.
size_t PupilsOfPlayersFile(const ClassReport& report) {
  return static_cast<size_t>(
      std::count_if(report.Pupils().begin(), report.Pupils().end(),
                    [](const ReportPupil& pupil) { return pupil.InPlayersFile; }));
}

// Leaves the html and body elements open; the last lines of WriteReportHtml close them. The styles
// go in raw because the browser does not decode entities inside a style element. The folder is
// escaped, since a path may contain an ampersand.
void WriteHead(Page& page, const ReportHeading& heading) {
  page.Raw("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n")
      .Raw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>")
      .Text(texts::kTitle)
      .Raw("</title>\n<style>")
      .Raw(kStyle)
      .Raw(GradeStyles())
      .Raw("</style>\n</head>\n<body>\n<header>\n<h1>")
      .Text(texts::kTitle)
      .Raw("</h1>\n<p class=\"meta\">Папка: ")
      .Text(heading.Folder)
      .Raw("<br>Составлен: ")
      .Text(heading.Made)
      .Raw("</p>\n");
  // Notes are plain text: markup inside one would show as characters.
  for (const std::string& note : heading.Notes)
    page.Raw("<p class=\"note\">").Text(note).Raw("</p>\n");
  page.Raw("</header>\n");
}

// Wins are added up over the games and so differ from the number of records: one record can stand
// for several wins of a pupil in a game.
void WriteSummary(Page& page, const ClassReport& report) {
  int64_t wins = 0;
  for (const ReportGame& game : report.Games()) wins += game.Wins;
  const size_t pupils = PupilsOfPlayersFile(report);
  // Subtracted below from the pupils of the players file as unsigned numbers, so WithoutWins()
  // must hold only pupils of that file, or the result would wrap. With 25 pupils and 4 without a
  // win the second row shows 21.
  const size_t without = report.WithoutWins().size();
  // The label is a view and owns nothing: it must point at text that outlives the rows, as the
  // literals below do. A label put together on the spot would dangle.
  struct Row {
    std::string_view what;
    int64_t value;
  };
  std::vector<Row> rows = {
      {"Учеников в списке игроков", static_cast<int64_t>(pupils)},
      {"Из них выиграли хотя бы одну игру", static_cast<int64_t>(pupils - without)},
      {"Игр в библиотеке", static_cast<int64_t>(report.LibraryGames())},
  };
  // The row says "of them", so it has to follow the row of library games directly.
  if (report.LeftOutGames() > 0) {
    rows.push_back(
        {"Из них не показаны: в них никто не играл", static_cast<int64_t>(report.LeftOutGames())});
  }
  rows.push_back({"Записей в файле результатов", static_cast<int64_t>(report.RecordCount())});
  rows.push_back({"Побед всего", wins});
  if (report.HasLog()) rows.push_back({"Игр сыграно по журналу", report.LogPlays()});
  page.Raw("<section>\n<h2>Сводка</h2>\n<table id=\"summary\">\n<tbody>\n");
  for (const Row& row : rows) {
    page.Raw("<tr><th>").Text(row.what).Raw("</th>").NumberCell(row.value).Raw("</tr>\n");
  }
  page.Raw("</tbody>\n</table>\n");
  if (!report.HasLog()) {
    page.Raw(
        "<p class=\"note\">Журнала игр (vplays.csv) нет: сколько раз и когда играли, "
        "не известно.</p>\n");
  }
  page.Raw("</section>\n");
}

// The day has a meaning only when there are plays; with none it is ignored and the dash is shown.
std::string DateOrNone(const ReportHistory& history, int64_t day) {
  return history.Plays > 0 ? play_log_format::DateText(day) : std::string(kNone);
}

void WriteGameName(Page& page, const ReportGame& game) {
  page.Raw("<td>").Text(game.Name);
  if (!game.InLibrary) page.Raw(" <span class=\"note\">(нет в библиотеке)</span>");
  page.Raw("</td>");
}

// Cuts the games into charts of kChartBars: 70 games give charts of 30, 30 and 10. Each chart gets
// the same full scale, the number of all pupils, so that bars can be compared across charts.
void WriteGamesChart(Page& page, const ClassReport& report) {
  const auto pupils = static_cast<int64_t>(report.Pupils().size());
  const std::vector<ReportGame>& games = report.Games();
  for (size_t first = 0; first < games.size(); first += kChartBars) {
    std::vector<ChartBar> bars;
    for (size_t i = first; i < std::min(games.size(), first + kChartBars); ++i) {
      // The label carries the game's number in the whole list, not within its chart: the first bar
      // of the second chart is number 31, as in the games table.
      bars.push_back({std::to_string(i + 1) + ". " + games[i].Name, games[i].Winners,
                      std::to_string(games[i].Winners) + " из " + std::to_string(pupils)});
    }
    page.Raw("<figure>\n");
    // The caption stands once, above the first chart; the others read as its continuation.
    if (first == 0) page.Raw("<figcaption>Сколько учеников выиграли каждую игру</figcaption>\n");
    page.Raw(HorizontalBarsSvg(bars, pupils, "Победители по играм")).Raw("\n</figure>\n");
  }
}

// The table has eight columns, and a ninth when there is a log. A new column needs a head, a cell
// in the branch for games with winners and a dash in the other.
void WriteGames(Page& page, const ClassReport& report) {
  page.Raw("<section>\n<h2>Игры</h2>\n<table id=\"games\">\n<thead><tr>")
      .Head(texts::kNumber, true)
      .Head(texts::kGame)
      .Head(texts::kWinners, true)
      .Head(texts::kWins, true)
      .Head(texts::kRecord, true)
      .Head(texts::kHolder)
      .Head(texts::kAverageTime, true)
      .Head(std::string(texts::kGrades) + " 6–2");
  if (report.HasLog()) page.Head(texts::kPlays, true);
  page.Raw("</tr></thead>\n<tbody>\n");
  int64_t number = 0;
  for (const ReportGame& game : report.Games()) {
    page.Raw("<tr>").NumberCell(++number);
    WriteGameName(page, game);
    page.NumberCell(game.Winners).NumberCell(game.Wins);
    // The record, its holder, the average time and the grades come from winners. Without one, four
    // dashes take their four columns, so that the plays still land under their own head.
    if (game.Winners > 0) {
      page.FigureCell(TimeText(game.Record)).TextCell(game.Holder);
      page.FigureCell(TimeText(game.AverageTime));
      page.Raw("<td class=\"chart\">").Raw(GradeSpreadSvg(game.Grades));
      // Grades that the chart of 2 to 6 does not cover are added as a count, so that the cell
      // accounts for them too.
      if (game.OtherGrades > 0) page.Raw(" другие: ").Number(game.OtherGrades);
      page.Raw("</td>");
    } else {
      page.FigureCell(kNone).TextCell(kNone).FigureCell(kNone).TextCell(kNone);
    }
    if (report.HasLog()) page.NumberCell(game.Plays);
    page.Raw("</tr>\n");
  }
  page.Raw("</tbody>\n</table>\n<p class=\"note\">")
      .Text(texts::kAverageTime)
      .Raw(" — среднее из средних времён победителей.</p>\n");
  if (!report.Games().empty()) WriteGamesChart(page, report);
  page.Raw("</section>\n");
}

// Writes no cell of its own, unlike WriteGameName, because the name also goes into headings and
// into a head cell that spans the table.
void WritePupilName(Page& page, const ReportPupil& pupil) {
  page.Text(pupil.Nick);
  if (!pupil.InPlayersFile) page.Raw(" <span class=\"note\">(нет в списке игроков)</span>");
}

void WritePupils(Page& page, const ClassReport& report) {
  page.Raw("<section>\n<h2>Ученики</h2>\n<table id=\"pupils\">\n<thead><tr>")
      .Head(texts::kPupil)
      .Head(texts::kGamesWon, true)
      .Head(texts::kWins, true)
      .Head(texts::kAverageGrade, true);
  if (report.HasLog()) page.Head(texts::kPlays, true).Head(texts::kLastPlay, true);
  page.Raw("</tr></thead>\n<tbody>\n");
  for (const ReportPupil& pupil : report.Pupils()) {
    page.Raw("<tr><td>");
    WritePupilName(page, pupil);
    page.Raw("</td>").NumberCell(pupil.GamesWon()).NumberCell(pupil.Wins);
    // An average over no games would come out as a number that looks like a grade, so the dash
    // takes its place. Otherwise tenths become a decimal with a comma: 43 is shown as 4,3.
    page.FigureCell(pupil.GamesWon() > 0 ? TenthsText(pupil.AverageGradeTenths())
                                         : std::string(kNone));
    // With a log, a pupil who is not in it gets 0 plays and a dash for the date.
    if (report.HasLog()) {
      page.NumberCell(pupil.History.Plays);
      page.FigureCell(DateOrNone(pupil.History, pupil.History.LastDay));
    }
    page.Raw("</tr>\n");
  }
  page.Raw("</tbody>\n</table>\n</section>\n");
}

// Plays per week over the last weeks of the log, weeks without a play included.
void WriteWeeks(Page& page, const ClassReport& report) {
  const std::map<int64_t, int64_t>& weeks = report.PlaysPerWeek();
  // Needed before rbegin() and begin() are read: an empty map has no first or last week.
  if (weeks.empty()) return;
  const int64_t last = weeks.rbegin()->first;
  // Both ends are drawn, hence one week less than kChartWeeks: if the last Monday is day 20000,
  // the first is day 19825, which makes 26 columns. A shorter log starts at its own first week.
  const int64_t first = std::max(weeks.begin()->first, last - 7 * (kChartWeeks - 1));
  std::vector<ChartBar> bars;
  int64_t most = 0;
  // The step of 7 meets the map's keys only because each key is the Monday of its week; a key on
  // another weekday would be passed over.
  for (int64_t monday = first; monday <= last; monday += 7) {
    const auto found = weeks.find(monday);
    // The map has no entry for a week without plays. Such a week gets a column of 0, so that the
    // time axis stays even.
    const int64_t plays = found == weeks.end() ? 0 : found->second;
    most = std::max(most, plays);
    bars.push_back({play_log_format::DateText(monday).substr(0, 5), plays, std::to_string(plays)});
  }
  page.Raw("<section>\n<h2>Игры по неделям</h2>\n<figure id=\"weeks\">\n<figcaption>")
      .Text("Сколько игр сыграно за неделю (подпись — понедельник недели)")
      .Raw("</figcaption>\n")
      .Raw(ColumnsSvg(bars, most, "Игры по неделям"))
      .Raw("\n</figure>\n</section>\n");
}

void WriteWithoutWins(Page& page, const ClassReport& report) {
  page.Raw("<section>\n<h2>Ещё без побед</h2>\n");
  const std::vector<const ReportPupil*> without = report.WithoutWins();
  // Asked first, because with no pupils in the players file the list of those without a win is
  // empty as well, and the next branch would claim that every pupil has won.
  if (PupilsOfPlayersFile(report) == 0) {
    page.Raw("<p id=\"no-wins\">В списке игроков нет учеников.</p>\n");
  } else if (without.empty()) {
    page.Raw("<p id=\"no-wins\">Каждый ученик из списка игроков выиграл хотя бы одну игру.</p>\n");
  } else {
    page.Raw("<ul id=\"no-wins\" class=\"names\">\n");
    for (const ReportPupil* pupil : without) page.Raw("<li>").Text(pupil->Nick).Raw("</li>\n");
    page.Raw("</ul>\n");
  }
  page.Raw("</section>\n");
}

// Writes the games from index first up to, but not including, last. first must be a multiple of
// kMatrixGames, since the table's id comes from it: 16 and 32 give "matrix-2" with the caption
// 17–32. The head of the names carries data-first, so its first click sorts upwards; the other
// heads have none and start downwards, with the highest value on top.
void WriteMatrixBlock(Page& page, const ClassReport& report, size_t first, size_t last) {
  const std::vector<ReportGame>& games = report.Games();
  page.Raw("<table id=\"matrix-")
      .Number(static_cast<int64_t>(first / kMatrixGames + 1))
      .Raw("\" class=\"matrix sortable\">\n<caption>Игры ")
      .Number(static_cast<int64_t>(first + 1))
      .Raw("–")
      .Number(static_cast<int64_t>(last))
      .Raw("</caption>\n<thead><tr><th data-first=\"ascending\">")
      .Text(texts::kPupil)
      .Raw("</th><th class=\"n\" title=\"")
      .Text(texts::kGamesWon)
      .Raw("\">Игр</th>");
  for (size_t game = first; game < last; ++game) {
    page.Raw("<th class=\"game\" title=\"").Text(games[game].Name).Raw("\">");
    page.Number(static_cast<int64_t>(game + 1)).Raw("</th>");
  }
  page.Raw("</tr></thead>\n<tbody>\n");
  int64_t rank = 0;
  for (const ReportPupil& pupil : report.Pupils()) {
    // The pupils are in alphabetical order already: their rank is the name's sort key.
    page.Raw("<tr><td data-v=\"").Number(rank++).Raw("\">").Text(pupil.Nick).Raw("</td>");
    page.Raw("<td class=\"n\" data-v=\"").Number(pupil.GamesWon()).Raw("\">");
    page.Number(pupil.GamesWon()).Raw("</td>");
    // Finds the pupil's first play within this block; from there plays and columns are walked side
    // by side. This needs Plays in ascending order of Game with each game at most once: a second
    // entry for a game would never match a later column and would leave the rest of the row empty.
    // With plays in games 3, 17 and 20 and first at 16, the walk starts at 17 and fills two cells.
    auto play = std::lower_bound(pupil.Plays.begin(), pupil.Plays.end(), first,
                                 [](const ReportPlay& p, size_t game) { return p.Game < game; });
    for (size_t game = first; game < last; ++game) {
      if (play != pupil.Plays.end() && play->Game == game) {
        page.Raw("<td class=\"").Raw(GradeClass(play->Grade)).Raw("\" data-v=\"");
        page.Number(play->Grade).Raw("\">").Number(play->Grade).Raw("</td>");
        ++play;
      } else {
        // Without data-v the script reads the cell as null, which keeps the row last in both
        // directions; a 0 would rise to the top when sorting upwards.
        page.Raw("<td class=\"g\"></td>");
      }
    }
    page.Raw("</tr>\n");
  }
  page.Raw("</tbody>\n</table>\n");
}

// The hint on sorting is written with the hidden attribute, which the script removes, so a reader
// without scripts is not told to click.
void WriteMatrix(Page& page, const ClassReport& report) {
  page.Raw("<section>\n<h2>Оценки по играм</h2>\n")
      .Raw("<p class=\"note\">Оценка лучшей игры ученика; номера игр — из таблицы «Игры».</p>\n")
      .Raw("<p class=\"hint\" hidden>Щёлкните заголовок столбца, чтобы упорядочить строки.</p>\n");
  const size_t games = report.Games().size();
  // This branch closes the section itself, so the return leaves the markup balanced.
  if (!report.MatrixFits()) {
    page.Raw("<p id=\"matrix-too-large\" class=\"note\">Таблица не показана: ")
        .Number(static_cast<int64_t>(report.Pupils().size()))
        .Raw(" учеников на ")
        .Number(static_cast<int64_t>(games))
        .Raw(" игр — больше ")
        .Number(static_cast<int64_t>(ClassReport::kMatrixCellLimit))
        .Raw(" клеток.</p>\n</section>\n");
    return;
  }
  // 40 games give the blocks 0 to 16, 16 to 32 and 32 to 40. Every block lists all the pupils
  // again, so each table can be read and sorted by itself.
  for (size_t first = 0; first < games; first += kMatrixGames) {
    WriteMatrixBlock(page, report, first, std::min(games, first + kMatrixGames));
  }
  page.Raw("</section>\n");
}

// One table for the whole class, with two bodies per pupil: one for the name, one for the rows.
// Even rows are counted within a body, so the striping starts afresh for each pupil.
void WritePlays(Page& page, const ClassReport& report) {
  page.Raw("<section>\n<h2>Лучшее время против рекорда</h2>\n<table id=\"plays\">\n<thead><tr>")
      .Head(texts::kGame)
      .Head(texts::kGrade, true)
      .Head(texts::kWins, true)
      .Head(texts::kBest, true)
      .Head(texts::kAverageTime, true)
      .Head(texts::kGameRecord, true)
      .Head(texts::kBehind, true)
      .Raw("</tr></thead>\n");
  for (const ReportPupil& pupil : report.Pupils()) {
    // A pupil without a won game would leave a name with no rows under it.
    if (pupil.Plays.empty()) continue;
    // The span must equal the number of heads above.
    page.Raw("<tbody class=\"who\"><tr><th colspan=\"7\">");
    WritePupilName(page, pupil);
    page.Raw("</th></tr></tbody>\n<tbody>\n");
    for (const ReportPlay& play : pupil.Plays) {
      const ReportGame& game = report.Games()[play.Game];
      // Widened before subtracting, since the difference of two 32-bit times may not fit in 32
      // bits. A best time of 1250 against a record of 1200 gives 50.
      const int64_t behind = int64_t{play.Best} - game.Record;
      // The one row per record: its figures are aligned by the style sheet, not per cell.
      page.Raw("<tr>").TextCell(game.Name).Raw("<td>").Number(play.Grade);
      page.Raw("</td><td>").Number(play.Wins).Raw("</td><td>").Text(TimeText(play.Best));
      page.Raw("</td><td>").Text(TimeText(play.Average)).Raw("</td><td>");
      page.Text(TimeText(game.Record));
      // Compares times, not names: every pupil whose best time equals the record is marked, not
      // just the holder shown in the games table.
      if (behind == 0) {
        page.Raw("</td><td class=\"rec\">рекорд</td></tr>\n");
      } else {
        // Only a positive difference gets a plus sign here; any other sign is left to ShownTime.
        page.Raw("</td><td>").Text((behind > 0 ? "+" : "") + ShownTime(behind));
        page.Raw("</td></tr>\n");
      }
    }
    page.Raw("</tbody>\n");
  }
  page.Raw("</table>\n</section>\n");
}

// The progress of a pupil's times: each of the last won plays of the log as a share of its
// game's record, so that plays of different games compare; 100 % is the record.
void WriteProgress(Page& page, const ClassReport& report, const ReportPupil& pupil) {
  std::vector<ChartBar> bars;
  // The scale reaches at least 100, so that when every share is below it the columns still stand
  // against the record and not against the tallest of them.
  int64_t most = 100;
  for (const ReportWin& win : pupil.History.LastWins) {
    const ReportGame& game = report.Games()[win.Game];
    // Such a record cannot serve as a divisor, so the win is left out of the chart.
    if (game.Record <= 0) continue;
    // Half the record is added before dividing, which rounds to the nearest per cent: 1255 against
    // 1200 is 104.58, and (125500 + 600) / 1200 gives 105. The product is taken in 64 bits, as a
    // hundred times a 32-bit time may not fit in 32.
    const int64_t share = (int64_t{win.Hundredths} * 100 + game.Record / 2) / game.Record;
    most = std::max(most, share);
    bars.push_back({play_log_format::DateText(win.Day).substr(0, 5) + " " + game.Name, share,
                    std::to_string(share) + "%"});
  }
  if (bars.empty()) {
    page.Raw("<p class=\"note\">Побед в журнале игр нет: изменение времени не показать.</p>\n");
    return;
  }
  page.Raw("<figure>\n<figcaption>")
      .Text("Время последних побед, % от рекорда игры (100% — рекорд, меньше — быстрее)")
      .Raw("</figcaption>\n")
      .Raw(ColumnsSvg(bars, most, "Время побед"))
      .Raw("\n</figure>\n");
}

// number is the pupil's place in Pupils(), counted from 1, and serves only to make the table's id
// unique on the page.
void WritePupilPage(Page& page, const ClassReport& report, const ReportPupil& pupil,
                    int64_t number) {
  const ReportHistory& history = pupil.History;
  page.Raw("<section class=\"pupil-page\">\n<h2>");
  WritePupilName(page, pupil);
  page.Raw("</h2>\n<table class=\"facts\">\n<tbody>\n");
  // Takes the value as finished text, so that counts, averages, dates and the dash share one form
  // of row.
  const auto fact = [&](std::string_view what, const std::string& value) {
    page.Raw("<tr><th>").Text(what).Raw("</th>").FigureCell(value).Raw("</tr>\n");
  };
  fact(texts::kGamesWon, std::to_string(pupil.GamesWon()));
  fact(texts::kWins, std::to_string(pupil.Wins));
  fact(texts::kAverageGrade,
       pupil.GamesWon() > 0 ? TenthsText(pupil.AverageGradeTenths()) : std::string(kNone));
  if (report.HasLog()) {
    fact(texts::kPlays, std::to_string(history.Plays));
    fact(texts::kLogWins, std::to_string(history.Wins));
    fact(texts::kLosses, std::to_string(history.Losses));
    fact(texts::kFirstPlay, DateOrNone(history, history.FirstDay));
    fact(texts::kLastPlay, DateOrNone(history, history.LastDay));
  }
  page.Raw("</tbody>\n</table>\n");
  // With no won game there is no table, and so no element with this pupil's id.
  if (pupil.Plays.empty()) {
    page.Raw("<p class=\"note\">Выигранных игр пока нет.</p>\n");
  } else {
    page.Raw("<table id=\"pupil-").Number(number).Raw("\">\n<thead><tr>");
    page.Head(texts::kGame).Head(texts::kBest, true).Head(texts::kAverageTime, true);
    page.Head(texts::kGrade, true).Head(texts::kWins, true).Raw("</tr></thead>\n<tbody>\n");
    for (const ReportPlay& play : pupil.Plays) {
      page.Raw("<tr>").TextCell(report.Games()[play.Game].Name);
      page.FigureCell(TimeText(play.Best)).FigureCell(TimeText(play.Average));
      page.NumberCell(play.Grade).NumberCell(play.Wins).Raw("</tr>\n");
    }
    page.Raw("</tbody>\n</table>\n");
  }
  if (report.HasLog()) WriteProgress(page, report, pupil);
  page.Raw("</section>\n");
}

// The number advances for each pupil, including those who get no table, so an id follows the order
// of Pupils() and the ids on the page may have gaps.
void WritePupilPages(Page& page, const ClassReport& report) {
  int64_t number = 0;
  for (const ReportPupil& pupil : report.Pupils()) WritePupilPage(page, report, pupil, ++number);
}

}  // namespace

// The matrix refers the reader to the numbers of the games table, so it comes after that table.
void WriteReportHtml(const ClassReport& report, const ReportHeading& heading,
                     const ReportPageOptions& options, TextSink& sink) {
  Page page(sink);
  WriteHead(page, heading);
  page.Raw("<main>\n");
  WriteSummary(page, report);
  WriteGames(page, report);
  WritePupils(page, report);
  WriteWeeks(page, report);
  WriteWithoutWins(page, report);
  WriteMatrix(page, report);
  WritePlays(page, report);
  if (options.PupilPages) WritePupilPages(page, report);
  // The script runs as soon as it is parsed and looks for its tables at once, so it must stand
  // after them. It goes in raw: escaped, its comparisons and && would no longer be valid script.
  page.Raw("</main>\n<script>").Raw(kScript).Raw("</script>\n</body>\n</html>\n");
  // Sends the rest while an exception from the sink can still reach the caller. Left to the
  // destructor, which is implicitly noexcept, the same exception would end the program.
  page.Flush();
}

std::string ReportHtml(const ClassReport& report, const ReportHeading& heading,
                       const ReportPageOptions& options) {
  StringSink sink;
  WriteReportHtml(report, heading, options, sink);
  // The sink is local and ends here, so its text can be moved out; a long page need not be copied.
  return std::move(sink.Text());
}

}  // namespace zunta
