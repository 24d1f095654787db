#pragma once

#include <cstdint>
#include <cstdio>

#include "system/file_io.h"

// The calls of file_io.cpp that each system makes its own way; one source file per system.
std::FILE* OpenRegular(const char* name, Opened* opened);
int SeekFrom(std::FILE* file, int64_t offset, int whence);
int64_t Tell(std::FILE* file);
