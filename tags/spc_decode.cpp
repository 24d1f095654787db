/*
 * Judges and decodes an SPC or save state file from bytes that the caller has already read;
 * nothing here opens a file. Classification comes first, then the check for an extended tag and
 * the clipping of its length, and last the filling of the record. StoreTagPath must run before
 * DecodeSpcTag, since the header decoder takes track numbers from the stored path.
 */
#include "tags/spc_decode.h"

#include <cstring>
#include <initializer_list>

#include "tags/byte_order.h"
#include "tags/id666.h"
#include "tags/spc_layout.h"
#include "tags/xid6.h"

namespace quillory {

namespace {

bool StartsWith(const uint8_t* bytes, const char* signature, int length) {
  return std::memcmp(bytes, signature, size_t(length)) == 0;
}

void ClearText(char* text, size_t size) { std::memset(text, 0, size); }

// Fields that only the extended tag gives; the header's values of the others stay.
void ResetExtendedFields(SpcTag& tag) {
  ClearText(tag.ostTitle, sizeof tag.ostTitle);
  ClearText(tag.publisher, sizeof tag.publisher);
  tag.copyrightYear = 0;
  tag.ostDisc = 0;
  tag.ostTrack = 0;
  tag.mixLevel = 0;
  tag.loopLength = 0;
  tag.endLength = 0;
  tag.mutedVoices = 0;
  tag.loopCount = 1;
}

}  // namespace

TagSource ClassifyFileStart(const uint8_t* start, int64_t fileSize) {
  if (fileSize < kMinSpcFileSize) return SourceUnknown;
  if (StartsWith(start, kSpcSignature, kSpcSignatureLength)) return SourceSpc;
  if (StartsWith(start, kSaveStateSignature, kSaveStateSignatureLength) &&
      fileSize >= kMinSaveStateFileSize) {
    return SourceSaveState;
  }
  return SourceUnknown;
}

bool MayHoldExtendedTag(int64_t fileSize) { return fileSize >= kMinExtendedFileSize; }

bool IsExtendedTagHeader(const uint8_t* chunkHeader) {
  return StartsWith(chunkHeader, kChunkId, kChunkIdLength) &&
         ReadLe32(chunkHeader + kChunkIdLength) >= kMinChunkSize;
}

int32_t ClipChunkLength(uint32_t sizeField, int64_t fileSize) {
  // Widened to 64 bits so that a huge size field stays positive. With a field of 1000 in a file of
  // 66100 bytes, 66100 - 66056 leaves 44.
  int64_t length = sizeField;
  int64_t held = fileSize - kChunkDataOffset;
  if (length > held) length = held;
  if (length > kMaxChunkRead) length = kMaxChunkRead;
  return length < 0 ? 0 : int32_t(length);
}

void StoreTagPath(SpcTag& tag, const char* path) {
  size_t length = 0;
  while (length < sizeof tag.path - 1 && path[length] != '\0') ++length;
  std::memcpy(tag.path, path, length);
  tag.path[length] = '\0';
}

void SetUntaggedDefaults(SpcTag& tag) {
  for (char* text : {tag.song, tag.game, tag.artist, tag.dumper, tag.comments}) {
    ClearText(text, kTagTextSize);
  }
  // This text has only 12 bytes, so it cannot join the loop, which clears 256 each time.
  ClearText(tag.dateText, sizeof tag.dateText);
  tag.dateDay = 0;
  tag.dateMonth = 0;
  tag.dateYear = 0;
  tag.emulator = 0;
  tag.introLength = 0;
  tag.fadeLength = 0;
  ResetExtendedFields(tag);
}

void DecodeSpcTag(SpcTag& tag, const uint8_t* header, const uint8_t* chunk, int32_t chunkLength) {
  tag.binaryHeader = 0;
  DecodeId666Header(tag, header);
  // Must stand between the two decoders: any later, it would wipe what the extended tag gave.
  // Items of that tag then overwrite header values such as the song.
  ResetExtendedFields(tag);
  if (chunk != nullptr) DecodeExtendedTag(tag, chunk, chunkLength);
}

}  // namespace quillory
