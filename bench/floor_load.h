#ifndef QUILLORY_BENCH_FLOOR_LOAD_H
#define QUILLORY_BENCH_FLOOR_LOAD_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The reads a loader cannot avoid for one file: open, the 256-byte header, the 8 bytes at
 * 66048 of a sound file, the extended tag's data when there is one, close. `*chunk` is a
 * buffer of `*room` bytes reused from file to file. Returns a checksum of what was read. */
uint32_t FloorLoad(const char* path, unsigned char** chunk, size_t* room);

#ifdef __cplusplus
}
#endif

#endif
