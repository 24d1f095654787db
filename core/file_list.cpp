#include "core/file_list.h"

#include <new>
#include <vector>

#include "core/set_entries.h"

namespace quillory {

SpcTag* g_fileList = nullptr;

namespace {

EntryMemory g_entryMemory;  // where the entries of g_fileList live
std::vector<const SpcTag*> g_keptOrder;  // the entries of the list headed by g_keptHead, in order
const SpcTag* g_keptHead = nullptr;

// The entries' order as pointers, a set's members where its name was; false (and none kept)
// when there is no memory for it: the list is then read along its chain.
bool KeepOrder(const std::vector<SpcTag*>& entries) {
  try {
    g_keptOrder.reserve(entries.size());
    for (const SpcTag* chain : entries) {
      for (const SpcTag* entry = chain; entry != nullptr; entry = entry->next) g_keptOrder.push_back(entry);
    }
    return true;
  } catch (const std::bad_alloc&) {
    g_keptOrder.clear();
    return false;
  }
}

}  // namespace

const std::vector<const SpcTag*>* KeptFileListOrder() {
  return g_fileList != nullptr && g_fileList == g_keptHead ? &g_keptOrder : nullptr;
}

void FreeFileList() {
  g_keptHead = nullptr;
  g_keptOrder.clear();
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
  const bool kept = KeepOrder(entries);
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (*entry == nullptr) continue;
    SpcTag* last = *entry;
    while (last->next != nullptr) last = last->next;
    last->next = g_fileList;
    g_fileList = *entry;
  }
  if (kept) g_keptHead = g_fileList;
  drop.Release();
}

}  // namespace quillory
