#pragma once

#include <string>

// The one place that puts the program's name before its messages.
inline constexpr char kMessagePrefix[] = "quillory: ";

// One message line on standard error.
void Say(const std::string& message);
