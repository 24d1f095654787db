#include "system/file_io.h"

#include "system/file_io_calls.h"

std::FILE* OpenRegularFile(const char* name, Opened* opened) {
  *opened = Opened::Failed;
  std::FILE* file = OpenRegular(name, opened);
  if (file != nullptr) *opened = Opened::Regular;
  return file;
}

bool SeekFile(std::FILE* file, int64_t offset) { return SeekFrom(file, offset, SEEK_SET) == 0; }

int64_t MeasureFile(std::FILE* file) {
  if (SeekFrom(file, 0, SEEK_END) != 0) return -1;
  return Tell(file);
}

size_t ReadAt(std::FILE* file, int64_t offset, void* buffer, size_t count) {
  if (!SeekFile(file, offset)) return 0;
  return std::fread(buffer, 1, count, file);
}
