#include "tags/spc_file.h"

#include <new>

#include "tags/byte_order.h"
#include "tags/file_io.h"
#include "tags/id666.h"
#include "tags/spc_decode.h"
#include "tags/spc_layout.h"

namespace {

// A read that fails (a directory, a file cut meanwhile) leaves the file unrecognised.
TagSource IdentifyOpenFile(std::FILE* file) {
  uint8_t start[kSpcSignatureLength];
  if (std::fread(start, 1, sizeof start, file) != sizeof start) return SourceUnknown;
  int64_t size = MeasureFile(file);
  if (size < 0) return SourceUnknown;
  TagSource source = ClassifyFileStart(start, size);
  if (source == SourceSpc && MayHoldExtendedTag(size)) {
    uint8_t chunkHeader[kChunkHeaderSize];
    if (ReadAt(file, kChunkIdOffset, chunkHeader, sizeof chunkHeader) == sizeof chunkHeader &&
        IsExtendedTagHeader(chunkHeader)) {
      source = SourceSpcExtended;
    }
  }
  return SeekFile(file, 0) ? source : SourceUnknown;
}

// The extended tag data, or null when it cannot be read or no buffer is to be had;
// `*length` receives the bytes really read.
uint8_t* ReadChunk(std::FILE* file, int32_t* length) {
  uint8_t sizeField[4];
  if (ReadAt(file, kChunkSizeOffset, sizeField, sizeof sizeField) != sizeof sizeField) return nullptr;
  int32_t wanted = ClipChunkLength(ReadLe32(sizeField), MeasureFile(file));
  // Padded to whole items, zero-filled: the decoder never reads past `*length`.
  size_t padded = (size_t(wanted) + 3) & ~size_t(3);
  uint8_t* chunk = new (std::nothrow) uint8_t[padded == 0 ? 4 : padded]();
  if (chunk == nullptr) return nullptr;
  *length = int32_t(ReadAt(file, kChunkDataOffset, chunk, size_t(wanted)));
  return chunk;
}

void LoadSpcFile(SpcTag& tag, std::FILE* file, bool extended) {
  uint8_t header[kHeaderSize] = {};  // what cannot be read stays zero
  ReadAt(file, kHeaderOffset, header, sizeof header);
  int32_t chunkLength = 0;
  uint8_t* chunk = extended ? ReadChunk(file, &chunkLength) : nullptr;
  DecodeSpcTag(tag, header, chunk, chunkLength);
  delete[] chunk;
}

}  // namespace

TagSource IdentifySpcFile(const char* openName, std::FILE** file) {
  *file = nullptr;
  std::FILE* opened = std::fopen(openName, "rb");
  if (opened == nullptr) return SourceUnreadable;
  TagSource source = IdentifyOpenFile(opened);
  if (source == SourceUnknown) {
    std::fclose(opened);
  } else {
    *file = opened;
  }
  return source;
}

TagSource LoadSpcTag(SpcTag& tag, const char* path, const char* openName) {
  std::FILE* file = nullptr;
  tag.source = IdentifySpcFile(openName, &file);
  if (tag.source <= SourceUnreadable) return tag.source;
  StoreTagPath(tag, path);
  if (tag.source == SourceSaveState) {
    SetUntaggedDefaults(tag);
  } else {
    LoadSpcFile(tag, file, tag.source == SourceSpcExtended);
  }
  std::fclose(file);
  return tag.source;
}
