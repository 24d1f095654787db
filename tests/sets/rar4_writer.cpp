/*
 * Builds a RAR 4 archive in memory as one growing byte vector, numbers low byte first. Each
 * header's fields are gathered in a body of their own, because PutBlock needs them complete to
 * work out the block's size and CRC. A member's data follows its file header directly and belongs
 * to neither.
 */
#include "tests/sets/rar4_writer.h"

#include "sets/crc32.h"

namespace {
using namespace quillory;

constexpr uint16_t kEndBlockFlags = 0x4000;
constexpr uint8_t kHostUnix = 3;
constexpr uint8_t kUnpackVersion = 29;
constexpr uint8_t kMethodStored = 0x30;
constexpr uint32_t kUnixFileMode = 0100644;

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, uint16_t(value));
  Put16(out, uint16_t(value >> 16));
}

// A block: HEAD_CRC over everything behind it, then the type, flags, size and `body`.
void PutBlock(std::vector<uint8_t>& out, uint8_t type, uint16_t flags, const std::vector<uint8_t>& body,
              bool wrongCrc = false) {
  std::vector<uint8_t> header;
  header.push_back(type);
  Put16(header, flags);
  // HEAD_SIZE counts the 2 CRC bytes and the 5 of type, flags and size as well: the archive
  // header's 6 reserved bytes make 13.
  Put16(header, uint16_t(2 + 5 + body.size()));
  header.insert(header.end(), body.begin(), body.end());
  uint16_t crc = uint16_t(Crc32(header.data(), header.size()));
  // XOR with a constant other than zero can never give the right CRC back.
  Put16(out, wrongCrc ? uint16_t(crc ^ 0x5555) : crc);
  out.insert(out.end(), header.begin(), header.end());
}

}  // namespace

std::vector<uint8_t> WriteRar4(const RarArchive& archive) {
  std::vector<uint8_t> out(std::begin(kRar4Marker), std::end(kRar4Marker));
  std::vector<uint8_t> reserved(6, 0);  // RESERVED1 (2 bytes), RESERVED2 (4)
  PutBlock(out, kRarTypeArchive, archive.flags, reserved);
  bool solid = (archive.flags & kRarArchiveSolid) != 0;
  for (size_t i = 0; i < archive.members.size(); ++i) {
    const RarMember& member = archive.members[i];
    // Any negative declaredSize means the data's own size, so 0 can still be declared as a false
    // size.
    uint32_t size = member.declaredSize >= 0 ? uint32_t(member.declaredSize) : uint32_t(member.data.size());
    uint32_t crc = Crc32(member.data.data(), member.data.size());
    std::vector<uint8_t> body;
    Put32(body, uint32_t(member.data.size()));  // PACK_SIZE
    Put32(body, size);                          // UNP_SIZE
    body.push_back(kHostUnix);
    Put32(body, member.wrongCrc ? ~crc : crc);  // FILE_CRC
    Put32(body, 0x5A210000);                    // FTIME, a DOS time of 2025
    body.push_back(kUnpackVersion);
    body.push_back(kMethodStored);
    Put16(body, uint16_t(member.name.size()));
    Put32(body, kUnixFileMode);
    body.insert(body.end(), member.name.begin(), member.name.end());
    // The first member is never marked solid, as no earlier member's data precedes it.
    uint16_t flags = uint16_t(kRarLongBlock | member.extraFlags | (solid && i > 0 ? kRarFileSolid : 0));
    PutBlock(out, kRarTypeFile, flags, body, archive.wrongHeaderCrc && i == 0);
    out.insert(out.end(), member.data.begin(), member.data.end());
  }
  PutBlock(out, kRarTypeEnd, kEndBlockFlags, {});
  return out;
}
