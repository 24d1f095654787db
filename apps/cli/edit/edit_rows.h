#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "apps/cli/edit/edit_list.h"
#include "batch/batch.h"
#include "core/ports.h"
#include "batch/row.h"

namespace quillory {

// The list's rows from the preview's: names in UTF-8, old names as a terminal shows them,
// each folder relative to `here` where the rows come from several. A status row may be
// given a name where its file is a regular file that was read, known by its whole name.
std::vector<ListedRow> ListedRowsOf(const std::vector<Row>& rows, NameCodec& codec, const std::string& here);

// Gives the rows what the list asks: each typed name shaped as a new name is (below the
// row's base folder with --folders), a row left becoming one that keeps its name. A name
// that cannot be taken (too long, outside the code page, a device's) is a fault on its
// line; then no row is changed. `changed` is told of each row whose column 1 the edit
// changed (a new name, or a status for a row left).
void ApplyEditedRows(const ReadBackList& list, std::vector<Row>& rows, bool folders, NameCodec& codec,
                     std::vector<ListFault>& faults, const quillory::RowChanged& changed);

// After the rows were checked again: a fault on the line of each row whose new name another
// row wants (in another case, or once the unsafe characters were replaced).
void FindRowClashes(const ReadBackList& list, const std::vector<Row>& rows, NameCodec& codec,
                    std::vector<ListFault>& faults);

}  // namespace quillory
