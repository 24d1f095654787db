#include "core/file_list.h"

#include <vector>

#include "core/set_entries.h"

namespace quillory {

SpcTag* g_fileList = nullptr;

namespace {

EntryMemory g_entryMemory;  // where the entries of g_fileList live

}  // namespace

void FreeFileList() {
  while (g_fileList != nullptr) g_fileList = g_fileList->next;
  g_entryMemory = EntryMemory{};
}

void LeaveFileListToExit() {
  static auto* left = new std::vector<EntryMemory>;  // still reachable: no leak to report
  left->push_back(std::move(g_entryMemory));
  g_entryMemory = EntryMemory{};
}

void AddDroppedFiles(Drop& drop, NameCodec& codec, const LoadOptions& options) {
  FreeFileList();
  std::vector<SpcTag*> entries = LoadDropEntries(drop, codec, options, g_entryMemory);
  // A set's name becomes the chain of its members' entries, read here one set after another.
  for (SpcTag*& entry : entries) {
    if (entry != nullptr && IsSetToRead(*entry)) entry = ReadSetEntries(g_entryMemory, codec, *entry);
  }
  // Last to first, each pushed in front: the list ends in the drop's own order. An entry
  // that found no memory is left out of the list.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (*entry == nullptr) continue;
    SpcTag* last = *entry;
    while (last->next != nullptr) last = last->next;
    last->next = g_fileList;
    g_fileList = *entry;
  }
  drop.Release();
}

}  // namespace quillory
