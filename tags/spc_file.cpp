#include "tags/spc_file.h"

#include <new>

#include "tags/byte_order.h"
#include "system/file_identity.h"
#include "system/file_io.h"
#include "tags/id666.h"
#include "tags/spc_decode.h"
#include "tags/spc_layout.h"

namespace {

// What recognition read, kept so that loading reads no byte twice.
struct FileStart {
  uint8_t header[kHeaderSize];  // zero where the file is shorter
  size_t headerRead;            // the bytes of it really read
  int64_t size;
  uint32_t chunkSize;  // the size field at 66052, for SourceSpcExtended
};

// The header, the size, the chunk header, each read at its place. A read that fails (a
// directory, a file cut meanwhile) leaves the file unrecognised.
TagSource IdentifyOpenFile(const ReadOnlyFile& file, FileStart& start) {
  size_t got = ReadAt(file, 0, start.header, sizeof start.header);
  start.headerRead = got;
  if (got < size_t(kSpcSignatureLength)) return SourceUnknown;
  start.size = file.size;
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

// The extended tag data, or null when no buffer is to be had; `*length` receives the bytes
// really read.
uint8_t* ReadChunk(const ReadOnlyFile& file, const FileStart& start, int32_t* length) {
  int32_t wanted = ClipChunkLength(start.chunkSize, start.size);
  // Padded to whole items, zero-filled: the decoder never reads past `*length`.
  size_t padded = (size_t(wanted) + 3) & ~size_t(3);
  uint8_t* chunk = new (std::nothrow) uint8_t[padded == 0 ? 4 : padded]();
  if (chunk == nullptr) return nullptr;
  *length = int32_t(ReadAt(file, kChunkDataOffset, chunk, size_t(wanted)));
  return chunk;
}

TagSource IdentifyOpened(ReadOnlyFile* file, Opened opened, FileStart& start) {
  if (opened == Opened::Failed) return SourceUnreadable;
  if (!file->IsOpen()) return SourceUnknown;  // a folder, a FIFO, a device: not a sound file
  TagSource source = IdentifyOpenFile(*file, start);
  if (source == SourceUnknown) CloseFile(*file);
  return source;
}

}  // namespace

TagSource IdentifySpcFile(const char* openName, ReadOnlyFile* file) {
  FileStart start{};
  Opened opened;
  *file = OpenRegularFile(openName, &opened);
  return IdentifyOpened(file, opened, start);
}

TagSource LoadSpcTag(SpcTag& tag, const char* path, const char* openName, FileOpener& opener,
                     FileIdentity* read) {
  FileStart start{};
  Opened opened;
  ReadOnlyFile file = opener.Open(openName, &opened);
  tag.source = IdentifyOpened(&file, opened, start);
  if (tag.source <= SourceUnreadable) return tag.source;
  if (read != nullptr) *read = IdentityOfOpenFile(file, start.header, start.headerRead);
  StoreTagPath(tag, path);
  if (tag.source == SourceSaveState) {
    SetUntaggedDefaults(tag);
  } else {
    int32_t chunkLength = 0;
    uint8_t* chunk = tag.source == SourceSpcExtended ? ReadChunk(file, start, &chunkLength) : nullptr;
    DecodeSpcTag(tag, start.header, chunk, chunkLength);
    delete[] chunk;
  }
  CloseFile(file);
  return tag.source;
}

TagSource LoadSpcTag(SpcTag& tag, const char* path, const char* openName) {
  FileOpener opener;
  return LoadSpcTag(tag, path, openName, opener);
}
