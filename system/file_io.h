#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum class Opened { Regular, Other, Failed };

// Opens `name` read-only, without waiting on it: a FIFO or a terminal would block a plain
// open or read. Only a regular file is kept (`*opened` says what was found); for anything
// else, or when it cannot be opened, the result is null and nothing stays open.
std::FILE* OpenRegularFile(const char* name, Opened* opened);

// 64-bit positions, so that files beyond 2 GB are measured and skipped correctly.
bool SeekFile(std::FILE* file, int64_t offset);

// The file's size in bytes, or -1 when it cannot be measured (a directory, say).
// Leaves the position at the end.
int64_t MeasureFile(std::FILE* file);

// Reads up to `count` bytes at `offset`; the count of bytes read, 0 when the seek fails.
size_t ReadAt(std::FILE* file, int64_t offset, void* buffer, size_t count);
