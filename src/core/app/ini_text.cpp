#include "core/app/ini_text.h"

#include <cstddef>

#include "core/text/ascii_text.h"
#include "core/text/code_page.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsPlainAscii(std::string_view s) {
  for (const char c : s) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// A name of the file against a name asked for, both in the code page. Printable ASCII, by far the
// common case, needs no collator: there letter case is the only difference it ignores.
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view wanted)
      : wanted_(wanted), wantedAscii_(IsPlainAscii(wanted)), wantedUtf8_(FromCodePage(wanted)) {}

  bool Matches(std::string_view name) const {
    if (wantedAscii_ && IsPlainAscii(name)) {
      return EqualsIgnoringAsciiCase(name, wanted_);
    }
    return SameText(FromCodePage(name), wantedUtf8_);
  }

 private:
  std::string_view wanted_;
  bool wantedAscii_;
  std::string wantedUtf8_;
};

enum class LineKind { Blank, Other, Section, Key };

struct Line {
  size_t end = 0;  // after its line end, or the end of the text for a last line without one
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed, quotes not yet removed
  size_t valueBegin = 0;   // key lines: offset of the first byte after '=' and its blanks
};

Line ClassifyLine(std::string_view text, size_t begin, size_t contentEnd, size_t end) {
  Line line;
  line.end = end;
  const std::string_view content = text.substr(begin, contentEnd - begin);
  const std::string_view trimmed = TrimBlanks(content);
  if (trimmed.empty()) {
    line.kind = LineKind::Blank;
    return line;
  }
  if (trimmed.front() == ';') return line;
  if (trimmed.front() == '[') {
    const size_t close = trimmed.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = TrimBlanks(trimmed.substr(1, close - 1));
      return line;
    }
  }
  const size_t equals = content.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::Key;
  line.name = TrimBlanks(content.substr(0, equals));
  size_t valueBegin = equals + 1;
  while (valueBegin < content.size() && IsAsciiBlank(content[valueBegin])) ++valueBegin;
  line.valueBegin = begin + valueBegin;
  line.value = TrimBlanks(content.substr(valueBegin));
  return line;
}

// The line that starts at begin (< text.size()). It ends at LF, at CR LF, or at a CR alone, as
// files from old Mac editors end their lines.
Line LineAt(std::string_view text, size_t begin) {
  const size_t lineEnd = text.find_first_of("\r\n", begin);
  if (lineEnd == std::string_view::npos) return ClassifyLine(text, begin, text.size(), text.size());
  const bool crLf = text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
  return ClassifyLine(text, begin, lineEnd, lineEnd + (crLf ? 2 : 1));
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// What one pass over the text finds of a section and a key in it. The lines are not kept, so a
// large file costs no more than its own bytes.
struct Place {
  bool sectionFound = false;
  size_t sectionTail = 0;  // end of the section's last non-blank line (its header when empty)
  bool keyFound = false;
  Line key;
};

Place Locate(std::string_view text, std::string_view Partition, std::string_view Key) {
  const NameMatcher sectionName(Partition);
  const NameMatcher keyName(Key);
  Place place;
  for (size_t begin = 0; begin < text.size();) {
    const Line line = LineAt(text, begin);
    begin = line.end;
    if (!place.sectionFound) {
      if (line.kind == LineKind::Section && sectionName.Matches(line.name)) {
        place.sectionFound = true;
        place.sectionTail = line.end;
      }
      continue;
    }
    if (line.kind == LineKind::Section) break;
    if (line.kind != LineKind::Blank) place.sectionTail = line.end;
    if (!place.keyFound && line.kind == LineKind::Key && keyName.Matches(line.name)) {
      place.keyFound = true;
      place.key = line;
    }
  }
  return place;
}

// Ends the last line of `text` before a line is added. A last line that ends in a lone CR is
// ended already; it gets only an LF, so that the CR and the LF make one line end.
void EndLastLine(std::string& text) {
  if (text.empty() || text.back() == '\n') return;
  text.append(text.back() == '\r' ? "\n" : kLineEnd);
}

}  // namespace

std::string_view WithoutUtf8Mark(std::string_view text) {
  // Reading and writing must agree on where the first line begins: a writer that dropped only
  // one of two marks would bring to light a section that the reader did not see before.
  while (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  return text;
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view Partition,
                                             std::string_view Key) {
  text = WithoutUtf8Mark(text);
  const Place place = Locate(text, Partition, Key);
  if (!place.keyFound) return std::nullopt;
  return Unquoted(place.key.value);
}

std::string WithIniValue(std::string_view text, std::string_view Partition, std::string_view Key,
                         std::string_view NewValue) {
  text = WithoutUtf8Mark(text);
  const Place place = Locate(text, Partition, Key);
  std::string result;
  result.reserve(text.size() + Partition.size() + Key.size() + NewValue.size() + 8);

  if (place.keyFound) {
    result.append(text.substr(0, place.key.valueBegin));
    result.append(NewValue);
    result.append(kLineEnd);
    result.append(text.substr(place.key.end));
    return result;
  }

  if (place.sectionFound) {
    result.append(text.substr(0, place.sectionTail));
    EndLastLine(result);
    result.append(Key).append("=").append(NewValue).append(kLineEnd);
    result.append(text.substr(place.sectionTail));
    return result;
  }

  result.append(text);
  EndLastLine(result);
  result.append("[").append(Partition).append("]").append(kLineEnd);
  result.append(Key).append("=").append(NewValue).append(kLineEnd);
  return result;
}

}  // namespace zunta
