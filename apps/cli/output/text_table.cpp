#include "apps/cli/output/text_table.h"

#include <algorithm>

namespace {

// Characters of UTF-8 text: every byte but the continuation bytes starts one.
size_t CharacterCount(const std::string& text) {
  return std::count_if(text.begin(), text.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
}

}  // namespace

std::vector<size_t> TextColumnWidths(const std::vector<TextRow>& rows) {
  std::vector<size_t> widths;
  for (const TextRow& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], CharacterCount(row[column]));
    }
  }
  return widths;
}

void AppendTextRow(const TextRow& row, const std::vector<size_t>& widths, std::string& out) {
  for (size_t column = 0; column < row.size(); ++column) {
    out += row[column];
    if (column + 1 < row.size()) {
      size_t width = column < widths.size() ? widths[column] : 0;
      size_t count = CharacterCount(row[column]);
      out.append((width > count ? width - count : 0) + 2, ' ');
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();  // empty cells at the end
  out += '\n';
}

void AppendTextTable(const std::vector<TextRow>& rows, std::string& out) {
  std::vector<size_t> widths = TextColumnWidths(rows);
  for (const TextRow& row : rows) AppendTextRow(row, widths, out);
}
