#include "tags/file_io.h"

namespace {

int SeekFrom(std::FILE* file, int64_t offset, int whence) {
#ifdef _WIN32
  return _fseeki64(file, offset, whence);
#else
  return fseeko(file, off_t(offset), whence);
#endif
}

int64_t Tell(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return int64_t(ftello(file));
#endif
}

}  // namespace

bool SeekFile(std::FILE* file, int64_t offset) { return SeekFrom(file, offset, SEEK_SET) == 0; }

int64_t MeasureFile(std::FILE* file) {
  if (SeekFrom(file, 0, SEEK_END) != 0) return -1;
  return Tell(file);
}

size_t ReadAt(std::FILE* file, int64_t offset, void* buffer, size_t count) {
  if (!SeekFile(file, offset)) return 0;
  return std::fread(buffer, 1, count, file);
}
