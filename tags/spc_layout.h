#pragma once

#include <cstdint>

namespace quillory {

// Where things lie in an SPC file, in bytes from its start.

inline constexpr char kSpcSignature[] = "SNES-SPC700 Sound File Data ";  // at 0; version text not compared
inline constexpr int kSpcSignatureLength = 28;
static_assert(sizeof(kSpcSignature) - 1 == kSpcSignatureLength);

inline constexpr char kSaveStateSignature[] = "ZSNES Save State File";  // at 0
inline constexpr int kSaveStateSignatureLength = 21;
static_assert(sizeof(kSaveStateSignature) - 1 == kSaveStateSignatureLength);
static_assert(kSaveStateSignatureLength <= kSpcSignatureLength);  // both tested on the same read

inline constexpr int64_t kHeaderOffset = 0;         // 0: 256-byte header with the ID666 tag
inline constexpr int64_t kSoundDataOffset = 256;    // 256: memory and registers, never read
inline constexpr int64_t kSoundDataSize = 65792;
inline constexpr int64_t kChunkIdOffset = 66048;    // 66048: "xid6"
inline constexpr int64_t kChunkSizeOffset = 66052;  // 66052: 32-bit count of data bytes
inline constexpr int64_t kChunkDataOffset = 66056;  // 66056: the items
inline constexpr int kChunkHeaderSize = 8;
inline constexpr char kChunkId[] = "xid6";
inline constexpr int kChunkIdLength = 4;
static_assert(kSoundDataOffset + kSoundDataSize == kChunkIdOffset);
static_assert(kChunkIdOffset + kChunkIdLength == kChunkSizeOffset);
static_assert(kChunkIdOffset + kChunkHeaderSize == kChunkDataOffset);

inline constexpr int64_t kMinSpcFileSize = 66048;        // the sound data must be complete
inline constexpr int64_t kMinExtendedFileSize = 66060;   // chunk header plus one item header
inline constexpr uint32_t kMinChunkSize = 4;             // one item header
inline constexpr int64_t kMinSaveStateFileSize = 266879;
static_assert(kMinExtendedFileSize == kChunkDataOffset + kMinChunkSize);
// The most extended tag data read, whatever the size field claims: a real tag of every
// item at its longest holds about 3 KB, and a bound keeps the time and memory of a load
// small for any file.
inline constexpr int32_t kMaxChunkRead = 65536;

}  // namespace quillory
