/*
 * Picks the form of a report: only JSON takes the worker count, only the table takes the layout.
 */
#include "apps/cli/output/report.h"

#include "apps/cli/output/json_report.h"
#include "apps/cli/output/table_report.h"

namespace quillory {

std::unique_ptr<Report> MakeReport(bool json, Output& output, int workers, const TableLayout& layout) {
  return json ? MakeJsonReport(output, workers) : MakeTableReport(output, layout);
}

}  // namespace quillory
