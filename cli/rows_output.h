#pragma once

#include <string>
#include <vector>

#include "cli/row.h"
#include "ui/ports.h"

// One JSON line per row. `preview`: original, renamed, file, newFile (a row that holds a
// name), status. `rename`: original, renamed, moved, error (a failed move), file, newFile,
// status, conflict (a row that clashed).
void AppendPreviewJson(const Row& row, std::string& out);
void AppendRenameJson(const Row& row, std::string& out);

// The same as tables for the terminal, under a heading.
void AppendPreviewTable(const std::vector<Row>& rows, NameCodec& codec, std::string& out);
void AppendRenameTable(const std::vector<Row>& rows, NameCodec& codec, std::string& out);
