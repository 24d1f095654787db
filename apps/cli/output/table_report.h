#pragma once

#include <memory>

#include "apps/cli/output/report.h"

namespace quillory {

// Tables fitted to their cells, names shown as the terminal can show them.
std::unique_ptr<Report> MakeTableReport(Output& output, const TableLayout& layout);

}  // namespace quillory
