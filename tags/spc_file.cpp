#include "tags/spc_file.h"

#include <new>

#include "tags/byte_order.h"
#include "system/file_io.h"
#include "tags/id666.h"
#include "tags/spc_decode.h"
#include "tags/spc_layout.h"

namespace {

// What recognition read, kept so that loading reads no byte twice.
struct FileStart {
  uint8_t header[kHeaderSize];  // zero where the file is shorter
  int64_t size;
  uint32_t chunkSize;  // the size field at 66052, for SourceSpcExtended
};

// One pass from the first byte: the header, the size, the chunk header. A read that fails
// (a directory, a file cut meanwhile) leaves the file unrecognised. For SourceSpcExtended
// the position is left on the chunk's data.
TagSource IdentifyOpenFile(std::FILE* file, FileStart& start) {
  // Unbuffered: every read below is one system call of just the bytes wanted.
  std::setvbuf(file, nullptr, _IONBF, 0);
  size_t got = std::fread(start.header, 1, sizeof start.header, file);
  if (got < size_t(kSpcSignatureLength)) return SourceUnknown;
  start.size = MeasureFile(file);
  TagSource source = ClassifyFileStart(start.header, start.size);
  if (source == SourceSpc && MayHoldExtendedTag(start.size)) {
    uint8_t chunkHeader[kChunkHeaderSize];
    if (ReadAt(file, kChunkIdOffset, chunkHeader, sizeof chunkHeader) == sizeof chunkHeader &&
        IsExtendedTagHeader(chunkHeader)) {
      start.chunkSize = ReadLe32(chunkHeader + kChunkIdLength);
      source = SourceSpcExtended;
    }
  }
  return source;
}

// The extended tag data from the current position (the chunk's data), or null when no
// buffer is to be had; `*length` receives the bytes really read.
uint8_t* ReadChunk(std::FILE* file, const FileStart& start, int32_t* length) {
  int32_t wanted = ClipChunkLength(start.chunkSize, start.size);
  // Padded to whole items, zero-filled: the decoder never reads past `*length`.
  size_t padded = (size_t(wanted) + 3) & ~size_t(3);
  uint8_t* chunk = new (std::nothrow) uint8_t[padded == 0 ? 4 : padded]();
  if (chunk == nullptr) return nullptr;
  *length = int32_t(std::fread(chunk, 1, size_t(wanted), file));
  return chunk;
}

TagSource OpenAndIdentify(const char* openName, std::FILE** file, FileStart& start) {
  Opened opened;
  *file = OpenRegularFile(openName, &opened);
  if (opened == Opened::Failed) return SourceUnreadable;
  if (*file == nullptr) return SourceUnknown;  // a folder, a FIFO, a device: not a sound file
  TagSource source = IdentifyOpenFile(*file, start);
  if (source == SourceUnknown) {
    std::fclose(*file);
    *file = nullptr;
  }
  return source;
}

}  // namespace

TagSource IdentifySpcFile(const char* openName, std::FILE** file) {
  FileStart start{};
  TagSource source = OpenAndIdentify(openName, file, start);
  if (*file != nullptr && !SeekFile(*file, 0)) {
    std::fclose(*file);
    *file = nullptr;
    return SourceUnknown;
  }
  return source;
}

TagSource LoadSpcTag(SpcTag& tag, const char* path, const char* openName) {
  std::FILE* file = nullptr;
  FileStart start{};
  tag.source = OpenAndIdentify(openName, &file, start);
  if (tag.source <= SourceUnreadable) return tag.source;
  StoreTagPath(tag, path);
  if (tag.source == SourceSaveState) {
    SetUntaggedDefaults(tag);
  } else {
    int32_t chunkLength = 0;
    uint8_t* chunk = tag.source == SourceSpcExtended ? ReadChunk(file, start, &chunkLength) : nullptr;
    DecodeSpcTag(tag, start.header, chunk, chunkLength);
    delete[] chunk;
  }
  std::fclose(file);
  return tag.source;
}
