#pragma once

#include <string>
#include <vector>

// The paths of the generated collection named by QUILLORY_BENCH_COLLECTION (a folder
// holding list.txt), read once; empty when the variable is unset or the list unreadable.
const std::vector<std::string>& BenchCollection();
