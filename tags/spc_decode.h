#pragma once

#include <cstdint>

#include "tags/spc_tag.h"

namespace quillory {

// The loader's decisions as functions of the bytes it reads, so that they can be
// exercised without files.

// What a file is from its first 28 bytes and its size, before any extended tag is
// looked for: SourceSpc, SourceSaveState or SourceUnknown.
TagSource ClassifyFileStart(const uint8_t* start, int64_t fileSize);

// Whether a SourceSpc file of `fileSize` bytes may carry an extended tag at all.
bool MayHoldExtendedTag(int64_t fileSize);

// Whether the 8 bytes at offset 66048 open an extended tag.
bool IsExtendedTagHeader(const uint8_t* chunkHeader);

// The bytes of extended tag data to read: the size field cut to what the file holds
// behind the chunk header and to kMaxChunkRead.
int32_t ClipChunkLength(uint32_t sizeField, int64_t fileSize);

// Stores `path`, cut to 255 characters.
void StoreTagPath(SpcTag& tag, const char* path);

// The record of a file without any tag (a save state).
void SetUntaggedDefaults(SpcTag& tag);

// Fills the record of an SPC file from its 256-byte header and, when `chunk` is not
// null, from the `chunkLength` bytes of its extended tag data.
void DecodeSpcTag(SpcTag& tag, const uint8_t* header, const uint8_t* chunk, int32_t chunkLength);

}  // namespace quillory
