#include <climits>
#include <cstdlib>
#include <cstring>

#include "tags/tag_date.h"

namespace quillory {

namespace {

// Dumps cannot predate the first dumping tools.
inline constexpr uint32_t kFirstYear = 1998;
// With the day below, 15 April 1998 is the earliest date accepted.
inline constexpr uint8_t kFirstMonth = 4;
inline constexpr uint8_t kFirstDay = 15;
inline constexpr uint32_t kLastYear = 9999;
inline constexpr uint32_t kCenturyPivot = 98;  // two-digit years from 98 on are 19xx

uint32_t WidenTwoDigitYear(uint32_t year) { return year >= kCenturyPivot ? 1900 + year : 2000 + year; }

bool IsBeforeFirstDump(uint32_t year, uint8_t month, uint8_t day) {
  // SetTagDate has already refused earlier years, so month and day matter in this year alone.
  if (year != kFirstYear) return false;
  return month < kFirstMonth || (month == kFirstMonth && day < kFirstDay);
}

// A number of the text that does not fit its field's range is a bad date, not a
// different, smaller one.
bool FitsRange(long long value, long long limit) { return value >= 0 && value <= limit; }

}  // namespace

bool SetTagDate(SpcTag& tag, uint32_t year, uint8_t month, uint8_t day) {
  if (year < 100) {
    // Gives 1998 to 2097, so the limits below need no second test: 98 becomes 1998, 97 becomes
    // 2097.
    year = WidenTwoDigitYear(year);
  } else if (year < kFirstYear || year > kLastYear) {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  if (IsBeforeFirstDump(year, month, day)) return false;
  tag.dateYear = uint16_t(year);
  tag.dateMonth = month;
  tag.dateDay = day;
  std::memset(tag.dateText, 0, sizeof tag.dateText);
  return true;
}

void ApplyTextDate(SpcTag& tag) {
  const char* text = tag.dateText;
  const char* first = std::strchr(text, '/');
  if (first == nullptr || first[1] == '\0') return;
  const char* second = std::strchr(first + 1, '/');
  if (second == nullptr || second[1] == '\0') return;
  long long month = std::strtoll(text, nullptr, 10);
  long long day = std::strtoll(first + 1, nullptr, 10);
  long long year = std::strtoll(second + 1, nullptr, 10);
  // Tested before the casts, which would turn a month of 260 into 4.
  if (!FitsRange(month, UCHAR_MAX) || !FitsRange(day, UCHAR_MAX) || !FitsRange(year, UINT32_MAX)) {
    return;
  }
  SetTagDate(tag, uint32_t(year), uint8_t(month), uint8_t(day));
}

}  // namespace quillory
