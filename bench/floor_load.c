/*
 * Does the reads of one file's load and decodes no tags, folding a few bytes and the length read
 * into a checksum. A file that cannot be opened gives 0, any other at least 1 before the sum
 * wraps.
 */
#define _GNU_SOURCE
#include "floor_load.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kHeader = 256, kChunkAt = 66048, kSignatureLength = 28 };
static const char kSignature[] = "SNES-SPC700 Sound File Data ";

static uint32_t ReadLe32(const unsigned char* p) {
  /* The bytes 10 02 00 00 (hex) give 0x210, which is 528. */
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint32_t FloorLoad(const char* path, unsigned char** chunk, size_t* room) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return 0;
  unsigned char header[kHeader];
  uint32_t sum = 1;
  ssize_t got = read(fd, header, sizeof header);
  if (got == kHeader && memcmp(header, kSignature, kSignatureLength) == 0) {
    sum += header[46];
    unsigned char id[8];
    if (pread(fd, id, sizeof id, kChunkAt) == 8 && memcmp(id, "xid6", 4) == 0 &&
        ReadLe32(id + 4) >= 4) {
      size_t size = ReadLe32(id + 4);
      /* The buffer only grows; its old contents are not needed, so it is freed rather than
         reallocated. */
      if (size > *room) {
        free(*chunk);
        *room = size;
        *chunk = malloc(size);
        if (*chunk == NULL) abort();
      }
      got = pread(fd, *chunk, size, kChunkAt + 8); /* a short read is the clipped chunk */
      if (got > 0) sum += (*chunk)[0] + (uint32_t)got;
    }
  }
  close(fd);
  return sum;
}
