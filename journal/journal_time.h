#pragma once

#include <chrono>
#include <string>

namespace quillory {

// A moment as the journal writes it, in UTC to the microsecond: "2026-12-22T06:01:02.123456Z".
std::string JournalTimeText(std::chrono::system_clock::time_point moment);

// The same for a file name, sorting as the moments do: "20261222-060102-123456".
std::string JournalTimeStamp(std::chrono::system_clock::time_point moment);

// The moment a journal's name begins with; false when it begins with none.
bool TimeOfJournalName(const std::string& name, std::chrono::system_clock::time_point& moment);

}  // namespace quillory
