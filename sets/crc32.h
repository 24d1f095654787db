#pragma once

#include <cstddef>
#include <cstdint>

namespace quillory {

// The CRC32 of zip and RAR (IEEE 802.3, reflected), continued from `crc` (0 to begin).
uint32_t Crc32(const uint8_t* bytes, size_t size, uint32_t crc = 0);

}  // namespace quillory
