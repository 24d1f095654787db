#include "ui/file_entry.h"

#include <cstring>
#include <new>

#include "format/strings.h"
#include "tags/spc_file.h"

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

}  // namespace

SpcTag* NewLoadedEntry(const std::string& fileSystemName, const std::string& engineName) {
  bool nameCut = engineName.size() > static_cast<std::size_t>(kPathSize - 1);
  SpcTag* entry = NewEntry(fileSystemName, nameCut);
  if (entry == nullptr) return nullptr;
  if (LoadSpcTag(*entry, engineName.c_str(), FileSystemNameOf(*entry)) < 1) {
    CopyBounded(entry->path, engineName.c_str(), kPathSize);
  }
  return entry;
}

void DeleteEntry(SpcTag* entry) {
  entry->~SpcTag();
  ::operator delete(entry);
}

const char* FileSystemNameOf(const SpcTag& entry) { return TailOf(entry) + kCutFlagSize; }

bool IsNameCut(const SpcTag& entry) { return TailOf(entry)[0] != 0; }
