/* Evicts every file of LIST (one path a line) from the page cache with
 * posix_fadvise(POSIX_FADV_DONTNEED), so that the next run reads them from the disk.
 * Needs no root; dirty pages would stay, and the collections are written long before.
 *
 * usage: bench_evict LIST
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bench_evict LIST\n");
    return 2;
  }
  FILE* list = fopen(argv[1], "r");
  if (list == NULL) {
    perror(argv[1]);
    return 2;
  }
  char* line = NULL;
  size_t room = 0;
  ssize_t length;
  unsigned long evicted = 0;
  while ((length = getline(&line, &room, list)) > 0) {
    if (line[length - 1] == '\n') line[length - 1] = '\0';
    int fd = open(line, O_RDONLY | O_NONBLOCK);
    if (fd < 0) continue;
    if (posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0) ++evicted;
    close(fd);
  }
  free(line);
  fclose(list);
  printf("%lu files evicted\n", evicted);
  return 0;
}
