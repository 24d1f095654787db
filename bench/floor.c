/* The I/O floor of loading a drop: FloorLoad for every file of LIST (one path a line), and
 * nothing else. With -j N the files are shared out to N threads that take them in turn,
 * as quillory's loading does. Prints the count and a checksum so the work has a visible
 * result.
 *
 * usage: bench_floor [-j N] LIST
 */
#define _GNU_SOURCE
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "floor_load.h"

struct Shared {
  char** paths;
  size_t count;
  atomic_size_t next;
  atomic_uint sum;
};

static void* Work(void* arg) {
  struct Shared* shared = arg;
  unsigned char* chunk = NULL;
  size_t chunkRoom = 0;
  uint32_t sum = 0;
  size_t i;
  while ((i = atomic_fetch_add(&shared->next, 1)) < shared->count) {
    sum += FloorLoad(shared->paths[i], &chunk, &chunkRoom);
  }
  atomic_fetch_add(&shared->sum, sum);
  free(chunk);
  return NULL;
}

/* Every line of the list, read before the clock of the loads matters. */
static char** ReadList(FILE* list, size_t* count) {
  char** paths = NULL;
  size_t room = 0;
  char* line = NULL;
  size_t lineRoom = 0;
  ssize_t length;
  *count = 0;
  while ((length = getline(&line, &lineRoom, list)) > 0) {
    if (line[length - 1] == '\n') line[length - 1] = '\0';
    if (*count == room) {
      room = room ? 2 * room : 1024;
      paths = realloc(paths, room * sizeof *paths);
      if (paths == NULL) abort();
    }
    paths[(*count)++] = strdup(line);
  }
  free(line);
  return paths;
}

int main(int argc, char** argv) {
  int threads = 0; /* 0: the sequential floor, on the main thread */
  if (argc == 4 && strcmp(argv[1], "-j") == 0) {
    threads = atoi(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc != 2 || threads < 0) {
    fprintf(stderr, "usage: bench_floor [-j N] LIST\n");
    return 2;
  }
  FILE* list = fopen(argv[1], "r");
  if (list == NULL) {
    perror(argv[1]);
    return 2;
  }
  struct Shared shared;
  shared.paths = ReadList(list, &shared.count);
  fclose(list);
  atomic_init(&shared.next, 0);
  atomic_init(&shared.sum, 0);
  if (threads == 0) {
    Work(&shared);
  } else {
    pthread_t* ids = calloc((size_t)threads, sizeof *ids);
    if (ids == NULL) abort();
    for (int t = 0; t < threads; ++t) {
      if (pthread_create(&ids[t], NULL, Work, &shared) != 0) abort();
    }
    for (int t = 0; t < threads; ++t) pthread_join(ids[t], NULL);
    free(ids);
  }
  printf("%zu files, checksum %u\n", shared.count, atomic_load(&shared.sum));
  for (size_t i = 0; i < shared.count; ++i) free(shared.paths[i]);
  free(shared.paths);
  return 0;
}
