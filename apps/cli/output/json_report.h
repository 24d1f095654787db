#pragma once

#include <memory>

#include "apps/cli/output/report.h"

namespace quillory {

// One JSON line per row, record or batch.
std::unique_ptr<Report> MakeJsonReport(Output& output, int workers);

}  // namespace quillory
