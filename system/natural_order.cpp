#include "system/natural_order.h"

namespace quillory {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A run of digits from `at`, without its leading zeros.
std::string_view DigitsAt(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == '0' && at + 1 < text.size() && IsDigit(text[at + 1])) ++at;
  std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

// <0, 0 or >0 as `a` comes before, with or after `b` in natural order.
int Compare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::string_view x = DigitsAt(a, i), y = DigitsAt(b, j);
      // Leading zeros are gone, so the longer run is the larger number ("10" after "9"), and no
      // conversion can overflow.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (int order = x.compare(y); order != 0) return order;
      continue;
    }
    unsigned char x = static_cast<unsigned char>(Folded(a[i])), y = static_cast<unsigned char>(Folded(b[j]));
    if (x != y) return x < y ? -1 : 1;
    ++i, ++j;
  }
  return (i < a.size()) - (j < b.size());
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  int order = Compare(a, b);
  // "a01" and "a1" give 0 here; their bytes then put "a01" first, so only identical names are
  // equivalent.
  return order != 0 ? order < 0 : a < b;
}

}  // namespace quillory
