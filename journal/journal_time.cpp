/*
 * Turns system-clock moments into UTC text with microseconds, and reads the file-name form back.
 * Both writers share one formatter and differ only in the pattern they pass.
 */
#include "journal/journal_time.h"

#include <cstdio>
#include <cstdlib>

namespace quillory {

namespace {

std::string Formatted(std::chrono::system_clock::time_point moment, const char* pattern) {
  using namespace std::chrono;
  // Rounding down rather than toward zero keeps the time of day non-negative before 1970: one
  // microsecond before the epoch gives 1969-12-31 and 23:59:59.999999.
  auto micros = floor<microseconds>(moment);
  auto day = floor<days>(micros);
  year_month_day date{day};
  hh_mm_ss<microseconds> time{micros - day};
  char text[64];
  // Each pattern must take these seven values in this order and with these types.
  std::snprintf(text, sizeof text, pattern, static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()),
                static_cast<long>(time.subseconds().count()));
  return text;
}

}  // namespace

std::string JournalTimeText(std::chrono::system_clock::time_point moment) {
  return Formatted(moment, "%04d-%02u-%02uT%02d:%02d:%02d.%06ldZ");
}

std::string JournalTimeStamp(std::chrono::system_clock::time_point moment) {
  return Formatted(moment, "%04d%02u%02u-%02d%02d%02d-%06ld");
}

bool TimeOfJournalName(const std::string& name, std::chrono::system_clock::time_point& moment) {
  using namespace std::chrono;
  // "YYYYMMDD-HHMMSS-uuuuuu", the digits where they belong.
  const char pattern[] = "dddddddd-dddddd-dddddd";
  // The array's size counts its closing null, so 22 characters are needed; whatever follows them
  // is ignored.
  if (name.size() < sizeof pattern - 1) return false;
  for (size_t i = 0; i + 1 < sizeof pattern; ++i) {
    bool digit = name[i] >= '0' && name[i] <= '9';
    if (pattern[i] == 'd' ? !digit : name[i] != pattern[i]) return false;
  }
  auto number = [&](size_t at, size_t length) { return std::atoi(name.substr(at, length).c_str()); };
  year_month_day date{year(number(0, 4)), month(static_cast<unsigned>(number(4, 2))),
                      day(static_cast<unsigned>(number(6, 2)))};
  // Refuses dates such as 20260230, leaving `moment` untouched.
  if (!date.ok()) return false;
  // The offsets skip the hyphens at 8 and 15.
  moment = sys_days(date) + hours(number(9, 2)) + minutes(number(11, 2)) + seconds(number(13, 2)) +
           microseconds(number(16, 6));
  return true;
}

}  // namespace quillory
