#include "apps/cli/output/text_table.h"

#include <algorithm>

#include "apps/cli/output/terminal_text.h"

namespace quillory {

namespace {

constexpr char kEllipsis[] = "\xE2\x80\xA6";  // U+2026
constexpr std::size_t kNarrowestColumn = 8;  // a column fitted to the terminal keeps this much

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The code point of the UTF-8 sequence at `at`, and its length; a stray byte is itself.
char32_t DecodeAt(const std::string& text, std::size_t at, std::size_t& length) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (at + length > text.size()) length = 1;
  char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (StartsCharacter(text[at + i])) {
      length = 1;
      return lead;
    }
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return code;
}

// The blocks of East Asian wide and fullwidth characters that names hold.
bool IsWide(char32_t code) {
  return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
         (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF) ||
         (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF) ||
         (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
         (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x1F300 && code <= 0x1F64F) ||
         (code >= 0x20000 && code <= 0x3FFFD);
}

std::size_t WidthAt(const std::string& text, std::size_t at, std::size_t& length) {
  return IsWide(DecodeAt(text, at, length)) ? 2 : 1;
}

// The table's columns, two blanks between them, in at most `width` columns: the widest
// column gives up one at a time.
void FitColumns(std::vector<std::size_t>& widths, std::size_t width) {
  if (width == 0 || widths.empty()) return;
  std::size_t total = 2 * (widths.size() - 1);
  for (std::size_t column : widths) total += column;
  while (total > width) {
    auto widest = std::max_element(widths.begin(), widths.end());
    if (*widest <= kNarrowestColumn) return;
    --*widest;
    --total;
  }
}

}  // namespace

std::size_t DisplayWidth(const std::string& text) {
  std::size_t width = 0;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) width += WidthAt(text, at, length);
  return width;
}

std::string ShortenInTheMiddle(const std::string& text, std::size_t width) {
  if (DisplayWidth(text) <= width) return text;
  if (width == 0) return "";
  std::size_t room = width - 1;  // the ellipsis takes one
  std::size_t headRoom = (room + 1) / 2, tailRoom = room / 2;
  std::size_t headEnd = 0, used = 0;
  for (std::size_t length = 0; headEnd < text.size(); headEnd += length) {
    std::size_t next = WidthAt(text, headEnd, length);
    if (used + next > headRoom) break;
    used += next;
  }
  tailRoom += headRoom - used;  // a wide character that did not fit leaves its room behind
  // The tail, walked from the end: the start of every character in front of it.
  std::size_t tailStart = text.size();
  used = 0;
  while (tailStart > headEnd) {
    std::size_t start = tailStart - 1;
    while (start > headEnd && !StartsCharacter(text[start])) --start;
    std::size_t length = 0;
    std::size_t next = WidthAt(text, start, length);
    if (used + next > tailRoom) break;
    used += next;
    tailStart = start;
  }
  return text.substr(0, headEnd) + kEllipsis + text.substr(tailStart);
}

std::vector<std::size_t> TextColumnWidths(const std::vector<TextCells>& rows, std::size_t width) {
  std::vector<std::size_t> widths;
  for (const TextCells& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], DisplayWidth(TerminalName(row[column])));
    }
  }
  FitColumns(widths, width);
  return widths;
}

void AppendTextRow(const TextCells& row, const std::vector<std::size_t>& widths, std::string& out,
                   bool shorten) {
  for (std::size_t column = 0; column < row.size(); ++column) {
    std::size_t width = column < widths.size() ? widths[column] : 0;
    // Every cell reaches the terminal cleaned, whatever made it: a name in it (a folder's, a
    // journal's) could otherwise retitle or recolour the terminal.
    std::string cell = TerminalName(row[column]);
    if (shorten) cell = ShortenInTheMiddle(cell, width);
    out += cell;
    if (column + 1 < row.size()) {
      std::size_t count = DisplayWidth(cell);
      out.append((width > count ? width - count : 0) + 2, ' ');
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();  // empty cells at the end
  out += '\n';
}

void AppendTextTable(const std::vector<TextCells>& rows, std::string& out, std::size_t width) {
  std::vector<std::size_t> widths = TextColumnWidths(rows, width);
  for (const TextCells& row : rows) AppendTextRow(row, widths, out, width > 0);
}

}  // namespace quillory
