#pragma once

#include <cstdint>

namespace quillory {

// Little-endian numbers of the file format, read from unaligned bytes.
inline uint32_t ReadLe16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
inline uint32_t ReadLe24(const uint8_t* p) { return ReadLe16(p) | uint32_t(p[2]) << 16; }
inline uint32_t ReadLe32(const uint8_t* p) { return ReadLe24(p) | uint32_t(p[3]) << 24; }

}  // namespace quillory
