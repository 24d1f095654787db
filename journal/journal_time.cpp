#include "journal/journal_time.h"

#include <cstdio>

namespace {

std::string Formatted(std::chrono::system_clock::time_point moment, const char* pattern) {
  using namespace std::chrono;
  auto micros = floor<microseconds>(moment);
  auto day = floor<days>(micros);
  year_month_day date{day};
  hh_mm_ss<microseconds> time{micros - day};
  char text[64];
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
