#include "ui/file_list.h"

#include <cstring>
#include <new>
#include <string>

#include "format/strings.h"
#include "tags/spc_file.h"

SpcTag* g_fileList = nullptr;

// Each entry is one block: the SpcTag, then a tail of one flag byte (the name is cut) and
// the file system's name with its NUL. The record stays fixed-size, and the real name
// lives and dies with it.
namespace {

constexpr std::size_t kCutFlagSize = 1;

char* TailOf(SpcTag& entry) { return reinterpret_cast<char*>(&entry) + sizeof(SpcTag); }
const char* TailOf(const SpcTag& entry) {
  return reinterpret_cast<const char*>(&entry) + sizeof(SpcTag);
}

SpcTag* NewEntry(const std::string& fileSystemName, bool nameCut) {
  std::size_t tailSize = kCutFlagSize + fileSystemName.size() + 1;
  void* block = ::operator new(sizeof(SpcTag) + tailSize, std::nothrow);
  if (block == nullptr) return nullptr;
  SpcTag* entry = new (block) SpcTag{};
  char* tail = TailOf(*entry);
  tail[0] = nameCut ? 1 : 0;
  std::memcpy(tail + kCutFlagSize, fileSystemName.c_str(), fileSystemName.size() + 1);
  return entry;
}

void DeleteEntry(SpcTag* entry) {
  entry->~SpcTag();
  ::operator delete(entry);
}

}  // namespace

void FreeFileList() {
  while (g_fileList != nullptr) {
    SpcTag* entry = g_fileList;
    g_fileList = entry->next;
    DeleteEntry(entry);
  }
}

void AddDroppedFiles(Drop& drop, NameCodec& codec) {
  FreeFileList();
  // Last to first, each pushed in front: the list ends in the drop's own order.
  for (int i = drop.Count() - 1; i >= 0; --i) {
    std::string fileSystemName = drop.NameAt(i);
    std::string engineName = codec.ToEngine(fileSystemName);
    bool nameCut = engineName.size() > static_cast<std::size_t>(kPathSize - 1);
    SpcTag* entry = NewEntry(fileSystemName, nameCut);
    if (entry == nullptr) continue;  // out of memory: the file is left out of the list
    entry->next = g_fileList;
    g_fileList = entry;
    if (LoadSpcTag(*entry, engineName.c_str(), FileSystemNameOf(*entry)) < 1) {
      CopyBounded(entry->path, engineName.c_str(), kPathSize);
    }
  }
  drop.Release();
}

const char* FileSystemNameOf(const SpcTag& entry) { return TailOf(entry) + kCutFlagSize; }

bool IsNameCut(const SpcTag& entry) { return TailOf(entry)[0] != 0; }
