#pragma once

// A tiny reader of the tables of a generated page: enough to find a table by its id and read its
// cells as text, so that tests check figures without comparing whole pages.
#include <string>
#include <string_view>
#include <vector>

namespace zunta::testing {

struct HtmlCell {
  std::string text;   // the cell's text: tags dropped, the five references decoded
  std::string raw;    // the markup inside the cell
  std::string attrs;  // the markup of the cell's start tag after its name
  bool head = false;  // <th> rather than <td>
};
using HtmlRow = std::vector<HtmlCell>;

// The text of markup: tags (and what an SVG <title> says) dropped, references decoded.
inline std::string HtmlText(std::string_view markup) {
  std::string text;
  size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '<') {
      const size_t close = markup.find('>', i);
      if (close == std::string_view::npos) break;
      if (markup.substr(i, 6) == "<title") {
        const size_t end = markup.find("</title>", close);
        i = end == std::string_view::npos ? markup.size() : end + 8;
      } else {
        i = close + 1;
      }
      continue;
    }
    if (markup[i] == '&') {
      static const std::pair<std::string_view, char> kReferences[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
      bool decoded = false;
      for (const auto& [reference, c] : kReferences) {
        if (markup.substr(i, reference.size()) == reference) {
          text += c;
          i += reference.size();
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    text += markup[i++];
  }
  return text;
}

// The markup of the element with this id, start tag to its end tag (elements of the same name
// are not nested in the pages read here); empty when there is none.
inline std::string ElementById(std::string_view page, std::string_view id) {
  const size_t at = page.find("id=\"" + std::string(id) + "\"");
  if (at == std::string_view::npos) return {};
  const size_t start = page.rfind('<', at);
  const size_t nameEnd = page.find_first_of(" >", start);
  const std::string name(page.substr(start + 1, nameEnd - start - 1));
  const size_t end = page.find("</" + name + ">", at);
  if (end == std::string_view::npos) return {};
  return std::string(page.substr(start, end + name.size() + 3 - start));
}

// The rows of a table, head rows included, each cell in order.
inline std::vector<HtmlRow> TableRows(std::string_view table) {
  std::vector<HtmlRow> rows;
  size_t at = 0;
  while ((at = table.find("<tr", at)) != std::string_view::npos) {
    const size_t end = table.find("</tr>", at);
    const std::string_view row = table.substr(at, end - at);
    HtmlRow cells;
    size_t cell = 0;
    while ((cell = row.find("<t", cell)) != std::string_view::npos) {
      const char kind = row[cell + 2];
      if (kind != 'd' && kind != 'h') {
        ++cell;
        continue;
      }
      const size_t open = row.find('>', cell);
      const std::string close = kind == 'd' ? "</td>" : "</th>";
      const size_t finish = row.find(close, open);
      HtmlCell parsed;
      parsed.head = kind == 'h';
      parsed.attrs = std::string(row.substr(cell + 3, open - cell - 3));
      parsed.raw = std::string(row.substr(open + 1, finish - open - 1));
      parsed.text = HtmlText(parsed.raw);
      cells.push_back(std::move(parsed));
      cell = finish + close.size();
    }
    rows.push_back(std::move(cells));
    at = end + 5;
  }
  return rows;
}

// The texts of the cells, row by row.
inline std::vector<std::vector<std::string>> TableTexts(std::string_view page,
                                                        std::string_view id) {
  std::vector<std::vector<std::string>> texts;
  for (const HtmlRow& row : TableRows(ElementById(page, id))) {
    std::vector<std::string> line;
    for (const HtmlCell& cell : row) line.push_back(cell.text);
    texts.push_back(std::move(line));
  }
  return texts;
}

}  // namespace zunta::testing
