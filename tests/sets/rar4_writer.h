#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sets/rar4_layout.h"

using namespace quillory;

// Writes RAR 4 archives of stored (uncompressed) members from the header layout, for tests:
// the marker block, the archive header, a file header and the data of each member, the end
// block. Every field a test may spoil is a member of the plain structures below.


struct RarMember {
  std::string name;  // the name field as stored, NUL bytes and all
  std::vector<uint8_t> data;
  uint16_t extraFlags = 0;
  // Spoilers: a size field other than the data's, a CRC32 other than the data's.
  int64_t declaredSize = -1;
  bool wrongCrc = false;
};

struct RarArchive {
  uint16_t flags = kRarArchiveSolid;
  std::vector<RarMember> members;
  bool wrongHeaderCrc = false;  // the first file header's CRC16
};

// The archive's bytes. With the solid flag every member after the first is marked solid too.
std::vector<uint8_t> WriteRar4(const RarArchive& archive);
