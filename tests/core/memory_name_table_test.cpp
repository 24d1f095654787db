/*
 * Runs MemoryNameTable through the shared check of random edits and deletions, reading column 0
 * with `At`.
 */
#include "core/memory_ports.h"

#include <gtest/gtest.h>

#include "tests/core/plain_table_check.h"

namespace {
using namespace quillory;

TEST(MemoryNameTable, BehavesAsAPlainTableUnderAnyDeletions) {
  ExpectReadsAsAPlainTableUnderAnyDeletions<MemoryNameTable>(
      [](MemoryNameTable& table, int row) { return table.At(row).column0; });
}

}  // namespace
