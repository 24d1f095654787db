#include "ui/file_list.h"

#include <vector>

SpcTag* g_fileList = nullptr;

void FreeFileList() {
  while (g_fileList != nullptr) {
    SpcTag* entry = g_fileList;
    g_fileList = entry->next;
    DeleteEntry(entry);
  }
}

void AddDroppedFiles(Drop& drop, NameCodec& codec, const LoadSettings& settings) {
  FreeFileList();
  std::vector<SpcTag*> entries = LoadDropEntries(drop, codec, settings);
  // Last to first, each pushed in front: the list ends in the drop's own order. An entry
  // that found no memory is left out of the list.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (*entry == nullptr) continue;
    (*entry)->next = g_fileList;
    g_fileList = *entry;
  }
  drop.Release();
}
