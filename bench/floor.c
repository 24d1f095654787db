/* The I/O floor of loading a drop: FloorLoad for every file of LIST (one path a line), and
 * nothing else. Prints the count and a checksum so the work has a visible result.
 *
 * usage: bench_floor LIST
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>

#include "floor_load.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bench_floor LIST\n");
    return 2;
  }
  FILE* list = fopen(argv[1], "r");
  if (list == NULL) {
    perror(argv[1]);
    return 2;
  }
  char* line = NULL;
  size_t lineRoom = 0;
  unsigned char* chunk = NULL;
  size_t chunkRoom = 0;
  unsigned long count = 0;
  uint32_t sum = 0;
  ssize_t length;
  while ((length = getline(&line, &lineRoom, list)) > 0) {
    if (line[length - 1] == '\n') line[length - 1] = '\0';
    sum += FloorLoad(line, &chunk, &chunkRoom);
    ++count;
  }
  printf("%lu files, checksum %u\n", count, sum);
  free(chunk);
  free(line);
  fclose(list);
  return 0;
}
