#pragma once

#include <cstdint>

namespace quillory {

// The RAR 4 block layout: every block begins with HEAD_CRC (the low 16 bits of the CRC32
// of the header behind it), HEAD_TYPE, HEAD_FLAGS and HEAD_SIZE; a long block's ADD_SIZE
// (a file's packed size) follows, and that many bytes of data follow the header.
inline constexpr uint8_t kRar4Marker[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
inline constexpr uint8_t kRar5Marker[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};
inline constexpr int kRarMarkerSize = 7;

inline constexpr int kRarHeadCrcOffset = 0;
inline constexpr int kRarHeadTypeOffset = 2;
inline constexpr int kRarHeadFlagsOffset = 3;
inline constexpr int kRarHeadSizeOffset = 5;
inline constexpr int kRarBaseHeaderSize = 7;
inline constexpr int kRarAddSizeOffset = 7;  // PACK_SIZE in a file header

inline constexpr uint8_t kRarTypeArchive = 0x73;
inline constexpr uint8_t kRarTypeFile = 0x74;
inline constexpr uint8_t kRarTypeNewSub = 0x7A;
inline constexpr uint8_t kRarTypeEnd = 0x7B;

inline constexpr uint16_t kRarLongBlock = 0x8000;
inline constexpr uint16_t kRarArchiveVolume = 0x0001;    // MHD_VOLUME
inline constexpr uint16_t kRarArchiveSolid = 0x0008;     // MHD_SOLID
inline constexpr uint16_t kRarArchivePassword = 0x0080;  // MHD_PASSWORD
inline constexpr int kRarArchiveHeaderSize = 13;

// A file header's fields, from the block's start.
inline constexpr int kRarFileUnpackSizeOffset = 11;
inline constexpr int kRarFileCrcOffset = 16;
inline constexpr int kRarFileMethodOffset = 25;
inline constexpr int kRarFileNameSizeOffset = 26;
inline constexpr int kRarFileHighSizesOffset = 32;  // HIGH_PACK_SIZE, HIGH_UNP_SIZE with kRarFileLarge
inline constexpr int kRarFileNameOffset = 32;       // without kRarFileLarge
inline constexpr int kRarFileHeaderSize = 32;

inline constexpr uint16_t kRarFileSplitBefore = 0x0001;
inline constexpr uint16_t kRarFileSplitAfter = 0x0002;
inline constexpr uint16_t kRarFilePassword = 0x0004;
inline constexpr uint16_t kRarFileSolid = 0x0010;
inline constexpr uint16_t kRarFileDictionaryBits = 0x00E0;  // all set: a folder
inline constexpr uint16_t kRarFileLarge = 0x0100;
inline constexpr uint16_t kRarFileUnicode = 0x0200;  // the name holds a NUL, then its Unicode form
inline constexpr uint8_t kRarMethodStored = 0x30;

}  // namespace quillory
