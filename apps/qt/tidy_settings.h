#pragma once

#include <QSettings>

#include "tidy/tidy_options.h"

namespace quillory {

// The tidy options the window keeps: "Trim" (true or false), "Pad" (0 to 9 digits) and
// "Case" (lower, upper or title; empty for the tags' own). A value that is none of these
// is taken as not set.
TidyOptions TidySetting(QSettings& settings);

// Writes "Trim", "Pad" and "Case"; SaveSettings' sync then tells whether they got out.
void SaveTidySettings(QSettings& settings, const TidyOptions& options);

}  // namespace quillory
