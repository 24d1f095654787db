/*
 * Checks a RAR4 archive by walking its block headers, without unpacking anything. CheckRar4Headers
 * tests the marker and the archive header, then reads block after block, each found by adding the
 * header and data sizes of the one before. File blocks go on to CheckFileBlock, which looks at the
 * name, the header CRC, the flags and, for stored members, the data. The first fault ends the
 * walk, and `failedMember` names the member when the fault lies in a file block whose name could
 * be read.
 */
#include "sets/rar4_check.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "sets/crc32.h"
#include "sets/rar4_layout.h"
#include "tags/byte_order.h"

namespace quillory {

namespace {

constexpr size_t kDataChunk = size_t(1) << 16;

struct Block {
  int64_t at = 0;
  std::vector<uint8_t> header;  // HEAD_SIZE bytes
  uint8_t type = 0;
  uint16_t flags = 0;
  int64_t dataSize = 0;
};

// The block at `at`, whole header read; false when it is cut short or its size is no size.
bool ReadBlock(const ReadOnlyFile& file, int64_t at, Block& block) {
  uint8_t base[kRarBaseHeaderSize];
  if (ReadAt(file, at, base, sizeof base) != sizeof base) return false;
  uint32_t size = ReadLe16(base + kRarHeadSizeOffset);
  // The size counts the base fields as well, so a smaller one is damage; a size of 0 without data
  // would keep the walk on the same spot.
  if (size < uint32_t(kRarBaseHeaderSize)) return false;
  block.at = at;
  block.type = base[kRarHeadTypeOffset];
  block.flags = uint16_t(ReadLe16(base + kRarHeadFlagsOffset));
  block.header.resize(size);
  if (ReadAt(file, at, block.header.data(), size) != size) return false;
  // File and sub blocks carry a data size whether or not the flag says so.
  bool long_ = (block.flags & kRarLongBlock) != 0 || block.type == kRarTypeFile || block.type == kRarTypeNewSub;
  block.dataSize = 0;
  if (long_) {
    if (size < uint32_t(kRarAddSizeOffset + 4)) return false;
    block.dataSize = ReadLe32(block.header.data() + kRarAddSizeOffset);
    bool large = (block.type == kRarTypeFile || block.type == kRarTypeNewSub) && (block.flags & kRarFileLarge);
    if (large) {
      if (size < uint32_t(kRarFileHighSizesOffset + 8)) return false;
      // The upper 32 bits are kept in a field of their own: low 5 and high 1 give 4294967301.
      block.dataSize |= int64_t(ReadLe32(block.header.data() + kRarFileHighSizesOffset)) << 32;
    }
  }
  // Header and data must fit in the file; ending exactly at its end is allowed.
  return at + int64_t(size) + block.dataSize <= file.size;
}

// The sum leaves out the CRC field itself and only its low 16 bits are stored, so 0x12345678 is
// compared as 0x5678.
bool HeaderCrcHolds(const Block& block) {
  const uint8_t* header = block.header.data();
  uint32_t crc = Crc32(header + kRarHeadTypeOffset, block.header.size() - kRarHeadTypeOffset);
  return uint16_t(crc) == ReadLe16(header + kRarHeadCrcOffset);
}

bool DataCrcHolds(const ReadOnlyFile& file, const Block& block) {
  std::vector<uint8_t> chunk(kDataChunk);
  uint32_t crc = 0;
  int64_t start = block.at + int64_t(block.header.size());
  // 150000 bytes are read as 65536, 65536 and 18928, with the CRC carried from chunk to chunk. An
  // empty member skips the loop and must have a stored CRC of 0.
  for (int64_t done = 0; done < block.dataSize;) {
    size_t want = size_t(std::min<int64_t>(int64_t(kDataChunk), block.dataSize - done));
    if (ReadAt(file, start + done, chunk.data(), want) != want) return false;
    crc = Crc32(chunk.data(), want, crc);
    done += int64_t(want);
  }
  return crc == ReadLe32(block.header.data() + kRarFileCrcOffset);
}

// A file block's name field, or false when the header is too short to hold it.
bool NameOf(const Block& block, std::string& name) {
  const uint8_t* header = block.header.data();
  if (block.header.size() < size_t(kRarFileHeaderSize)) return false;
  size_t length = ReadLe16(header + kRarFileNameSizeOffset);
  // In a large member the two high size fields, 4 bytes each, stand before the name.
  size_t at = (block.flags & kRarFileLarge) ? kRarFileHighSizesOffset + 8 : kRarFileNameOffset;
  if (at + length > block.header.size()) return false;
  name.assign(reinterpret_cast<const char*>(header + at), length);
  return true;
}

SetStatus CheckFileBlock(const ReadOnlyFile& file, const Block& block, std::string* failedMember) {
  std::string name;
  // Comes first because it also proves the header long enough for the method and CRC fields read
  // further down.
  if (!NameOf(block, name)) return SetStatus::Damaged;
  // With this flag the field may hold a plain name, a NUL and an encoded name; only the part
  // before the NUL is reported.
  bool unicode = (block.flags & kRarFileUnicode) != 0;
  *failedMember = unicode ? name.substr(0, name.find('\0')) : name;
  if (!HeaderCrcHolds(block)) return SetStatus::Damaged;
  if (block.flags & (kRarFileSplitBefore | kRarFileSplitAfter)) return SetStatus::MultiVolume;
  if (block.flags & kRarFilePassword) return SetStatus::Encrypted;
  // Without the flag a NUL does not belong in the name: "a", NUL, "b" would be just "a" to code
  // reading it as a C string.
  if (!unicode && name.find('\0') != std::string::npos) {
    *failedMember = name.substr(0, name.find('\0'));
    return SetStatus::UnsafeName;
  }
  // All dictionary bits set mark a folder, which has no data to check.
  bool folder = (block.flags & kRarFileDictionaryBits) == kRarFileDictionaryBits;
  bool stored = block.header[kRarFileMethodOffset] == kRarMethodStored;
  // Only stored data can be compared with its CRC without unpacking; compressed members, and those
  // above the size limit, pass on their headers alone.
  if (!folder && stored && block.dataSize <= kMaxMemberSize && !DataCrcHolds(file, block)) {
    return SetStatus::CrcFailed;
  }
  // Cleared so that damage found in a later block is not blamed on this member.
  failedMember->clear();
  return SetStatus::Ok;
}

}  // namespace

SetStatus CheckRar4Headers(const ReadOnlyFile& file, std::string* failedMember) {
  failedMember->clear();
  uint8_t marker[sizeof kRar5Marker] = {};
  size_t got = ReadAt(file, 0, marker, sizeof marker);
  if (got >= sizeof kRar5Marker && std::memcmp(marker, kRar5Marker, sizeof kRar5Marker) == 0) return SetStatus::NotASet;
  if (got < size_t(kRarMarkerSize) || std::memcmp(marker, kRar4Marker, kRarMarkerSize) != 0) return SetStatus::NotASet;
  Block block;
  int64_t at = kRarMarkerSize;
  if (!ReadBlock(file, at, block) || block.type != kRarTypeArchive ||
      block.header.size() < size_t(kRarArchiveHeaderSize) || !HeaderCrcHolds(block)) {
    return SetStatus::Damaged;
  }
  if (block.flags & kRarArchiveVolume) return SetStatus::MultiVolume;
  if (block.flags & kRarArchivePassword) return SetStatus::Encrypted;
  int files = 0;
  for (at += int64_t(block.header.size()) + block.dataSize; at < file.size;) {
    if (!ReadBlock(file, at, block)) return SetStatus::Damaged;
    if (block.type == kRarTypeEnd) return SetStatus::Ok;
    if (block.type == kRarTypeFile) {
      // Counts file blocks, folders included; exactly kMaxSetMembers of them still pass.
      if (++files > kMaxSetMembers) return SetStatus::TooManyMembers;
      if (SetStatus status = CheckFileBlock(file, block, failedMember); status != SetStatus::Ok) return status;
    }
    // `block` still describes the block just handled, so the step must be taken before ReadBlock
    // fills it anew.
    at += int64_t(block.header.size()) + block.dataSize;
  }
  return SetStatus::Ok;  // an archive without its end block is read to its last member
}

}  // namespace quillory
