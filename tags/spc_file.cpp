#include "tags/spc_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "tags/byte_order.h"
#include "system/file_identity.h"
#include "system/file_io.h"
#include "tags/id666.h"
#include "tags/spc_decode.h"
#include "tags/spc_layout.h"

namespace quillory {

namespace {

// What recognition read, kept so that loading reads no byte twice.
struct FileStart {
  uint8_t header[kHeaderSize];  // zero where the file is shorter
  size_t headerRead;            // the bytes of it really read
  int64_t size;
  uint32_t chunkSize;  // the size field at 66052, for SourceSpcExtended
};

// Where a load reads its bytes: an open file, or the bytes of a set's member in memory.
struct FileBytes {
  const ReadOnlyFile& file;
  int64_t Size() const { return file.size; }
  size_t Read(int64_t offset, void* buffer, size_t count) const { return ReadAt(file, offset, buffer, count); }
};

struct MemoryBytes {
  const uint8_t* bytes;
  int64_t size;
  int64_t Size() const { return size; }
  size_t Read(int64_t offset, void* buffer, size_t count) const {
    if (offset < 0 || offset >= size) return 0;
    size_t got = size_t(std::min<int64_t>(int64_t(count), size - offset));
    std::memcpy(buffer, bytes + offset, got);
    return got;
  }
};

// The header, the size, the chunk header, each read at its place. A read that fails (a
// directory, a file cut meanwhile) leaves the file unrecognised.
template <class Bytes>
TagSource IdentifyBytes(const Bytes& source, FileStart& start) {
  size_t got = source.Read(0, start.header, sizeof start.header);
  start.headerRead = got;
  if (got < size_t(kSpcSignatureLength)) return SourceUnknown;
  start.size = source.Size();
  TagSource tagSource = ClassifyFileStart(start.header, start.size);
  if (tagSource == SourceSpc && MayHoldExtendedTag(start.size)) {
    uint8_t chunkHeader[kChunkHeaderSize];
    if (source.Read(kChunkIdOffset, chunkHeader, sizeof chunkHeader) == sizeof chunkHeader &&
        IsExtendedTagHeader(chunkHeader)) {
      start.chunkSize = ReadLe32(chunkHeader + kChunkIdLength);
      tagSource = SourceSpcExtended;
    }
  }
  return tagSource;
}

// The extended tag data, or null when no buffer is to be had; `*length` receives the bytes
// really read.
template <class Bytes>
uint8_t* ReadChunk(const Bytes& source, const FileStart& start, int32_t* length) {
  int32_t wanted = ClipChunkLength(start.chunkSize, start.size);
  // Padded to whole items, zero-filled: the decoder never reads past `*length`.
  size_t padded = (size_t(wanted) + 3) & ~size_t(3);
  uint8_t* chunk = new (std::nothrow) uint8_t[padded == 0 ? 4 : padded]();
  if (chunk == nullptr) return nullptr;
  *length = int32_t(source.Read(kChunkDataOffset, chunk, size_t(wanted)));
  return chunk;
}

// The record of what was recognised, from the bytes read at recognition and the chunk.
template <class Bytes>
void LoadRecognised(SpcTag& tag, const char* path, const Bytes& source, const FileStart& start) {
  StoreTagPath(tag, path);
  if (tag.source == SourceSaveState) {
    SetUntaggedDefaults(tag);
    return;
  }
  int32_t chunkLength = 0;
  uint8_t* chunk = tag.source == SourceSpcExtended ? ReadChunk(source, start, &chunkLength) : nullptr;
  DecodeSpcTag(tag, start.header, chunk, chunkLength);
  delete[] chunk;
}

TagSource IdentifyOpened(ReadOnlyFile* file, Opened opened, FileStart& start) {
  if (opened == Opened::Failed) return SourceUnreadable;
  if (!file->IsOpen()) return SourceUnknown;  // a folder, a FIFO, a device: not a sound file
  TagSource source = IdentifyBytes(FileBytes{*file}, start);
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
  LoadRecognised(tag, path, FileBytes{file}, start);
  CloseFile(file);
  return tag.source;
}

TagSource LoadSpcTagFromBytes(SpcTag& tag, const char* path, const uint8_t* bytes, int64_t size) {
  FileStart start{};
  const MemoryBytes source{bytes, size};
  tag.source = IdentifyBytes(source, start);
  if (tag.source <= SourceUnreadable) return tag.source;
  LoadRecognised(tag, path, source, start);
  return tag.source;
}

TagSource LoadSpcTag(SpcTag& tag, const char* path, const char* openName) {
  FileOpener opener;
  return LoadSpcTag(tag, path, openName, opener);
}

}  // namespace quillory
