#pragma once

#include <QMenu>
#include <functional>

#include "tidy/tidy_options.h"

namespace quillory {

// The tidy options in a menu (the list's context menu): "Trim blanks", "Pad numbers" and
// "Case", each showing the choice in `options`. A choice changes `options` and then calls
// `changed`.
void AddTidyActions(QMenu& menu, TidyOptions& options, const std::function<void()>& changed);

inline constexpr char kTrimAction[] = "Trim blanks";
inline constexpr char kPadMenu[] = "Pad numbers";
inline constexpr char kCaseMenu[] = "Case";

}  // namespace quillory
