#include "core/file_entry.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "format/strings.h"
#include "tags/spc_file.h"

namespace quillory {

// Each entry is one piece: the SpcTag, then a tail of the identity of the file read, the
// column 1 its load made (a pointer, null for none), one flag byte (the name is cut, the
// name is not exact, a set's) and the file system's name with its NUL. The record stays fixed-size, and the real name lives and dies with it. A
// set's entry adds its place: the numbers, then the member's name and the folder of its
// files, each with its NUL (a member's file system name is the archive's, a separator and
// the member's).
namespace {

static_assert(std::is_trivially_destructible_v<SpcTag>, "entries are freed with their blocks");

constexpr std::size_t kIdentitySize = sizeof(FileIdentity);  // copied in and out: the tail is unaligned
constexpr std::size_t kLoadedPreviewSize = sizeof(const char*);  // copied in and out, as the identity
constexpr std::size_t kCutFlagSize = 1;
constexpr char kFlagCut = 1;
constexpr char kFlagInexact = 2;
constexpr char kFlagSetToRead = 4;
constexpr char kFlagSetPlace = 8;

// A set's place in the tail, stored byte for byte behind the file system's name.
struct StoredPlace {
  uint32_t archiveLength;
  int32_t memberIndex;
  SetStatus status;
  int64_t size;
  uint64_t hash;
  uint64_t engineFolder;
  uint8_t start[sizeof SetPlace::start];
};
// About 450 entries a block; only the pages written count against the process.
constexpr std::size_t kBlockSize = std::size_t(1) << 20;
constexpr std::size_t kAlignment = alignof(SpcTag);

char* IdentityPlaceOf(SpcTag& entry) { return reinterpret_cast<char*>(&entry) + sizeof(SpcTag); }
const char* IdentityPlaceOf(const SpcTag& entry) { return reinterpret_cast<const char*>(&entry) + sizeof(SpcTag); }
char* LoadedPreviewPlaceOf(SpcTag& entry) { return IdentityPlaceOf(entry) + kIdentitySize; }
const char* LoadedPreviewPlaceOf(const SpcTag& entry) { return IdentityPlaceOf(entry) + kIdentitySize; }
char* TailOf(SpcTag& entry) { return LoadedPreviewPlaceOf(entry) + kLoadedPreviewSize; }
const char* TailOf(const SpcTag& entry) { return LoadedPreviewPlaceOf(entry) + kLoadedPreviewSize; }

SpcTag* NewEntry(EntryMemory& memory, const std::string& fileSystemName, char flags, std::size_t extra = 0) {
  std::size_t tailSize = kIdentitySize + kLoadedPreviewSize + kCutFlagSize + fileSystemName.size() + 1 + extra;
  void* piece = memory.Take(sizeof(SpcTag) + tailSize);
  if (piece == nullptr) return nullptr;
  SpcTag* entry = new (piece) SpcTag{};
  const FileIdentity none{};
  std::memcpy(IdentityPlaceOf(*entry), &none, kIdentitySize);
  const char* noText = nullptr;
  std::memcpy(LoadedPreviewPlaceOf(*entry), &noText, kLoadedPreviewSize);
  char* tail = TailOf(*entry);
  tail[0] = flags;
  std::memcpy(tail + kCutFlagSize, fileSystemName.c_str(), fileSystemName.size() + 1);
  return entry;
}

char* PutText(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  at[text.size()] = '\0';
  return at + text.size() + 1;
}

char FlagsFor(const std::string& engineName, bool exact) {
  bool nameCut = engineName.size() > static_cast<std::size_t>(kPathSize - 1);
  return static_cast<char>((nameCut ? kFlagCut : 0) | (exact ? 0 : kFlagInexact));
}

}  // namespace

EntryMemory::~EntryMemory() { FreeAll(); }

EntryMemory::EntryMemory(EntryMemory&& other) noexcept
    : blocks_(std::move(other.blocks_)), free_(other.free_), left_(other.left_) {
  // Without this reset the moved-from object could still hand out bytes of blocks it no longer
  // owns.
  other.blocks_.clear();
  other.free_ = nullptr;
  other.left_ = 0;
}

EntryMemory& EntryMemory::operator=(EntryMemory&& other) noexcept {
  if (this != &other) {
    FreeAll();
    blocks_ = std::move(other.blocks_);
    free_ = std::exchange(other.free_, nullptr);
    left_ = std::exchange(other.left_, 0);
    other.blocks_.clear();
  }
  return *this;
}

void* EntryMemory::Take(std::size_t size) {
  // Rounds up to a multiple of the alignment so that the next piece starts aligned too: with an
  // alignment of 8, 1001 becomes 1008.
  size = (size + kAlignment - 1) & ~(kAlignment - 1);
  if (size > left_) {
    // A piece too large for a share of a block gets a block of its own.
    std::size_t blockSize = size > kBlockSize / 4 ? size : kBlockSize;
    char* block = static_cast<char*>(::operator new(blockSize, std::nothrow));
    if (block == nullptr) return nullptr;
    blocks_.push_back(block);
    // free_ and left_ stay as they are, so the block in use goes on serving smaller pieces.
    if (blockSize == size) return block;
    free_ = block;
    left_ = blockSize;
  }
  void* piece = free_;
  free_ += size;
  left_ -= size;
  return piece;
}

void EntryMemory::Adopt(EntryMemory&& other) {
  // Only ownership moves: the unused rest of the other's block is given up, while this one keeps
  // filling its own.
  blocks_.insert(blocks_.end(), other.blocks_.begin(), other.blocks_.end());
  other.blocks_.clear();
  other.free_ = nullptr;
  other.left_ = 0;
}

void EntryMemory::FreeAll() {
  for (char* block : blocks_) ::operator delete(block);
  blocks_.clear();
  free_ = nullptr;
  left_ = 0;
}

SpcTag* NewLoadedEntry(EntryMemory& memory, FileOpener& opener, const std::string& fileSystemName,
                       const std::string& engineName, bool exact) {
  bool toRead = exact && IsSetName(fileSystemName);
  SpcTag* entry = NewEntry(memory, fileSystemName, static_cast<char>(FlagsFor(engineName, exact) |
                                                                     (toRead ? kFlagSetToRead : 0)));
  if (entry == nullptr) return nullptr;
  if (toRead) {
    entry->source = SourceUnknown;
    CopyBounded(entry->path, engineName.c_str(), kPathSize);
  } else if (!exact) {
    entry->source = SourceUnreadable;
    CopyBounded(entry->path, engineName.c_str(), kPathSize);
  } else {
    FileIdentity read;
    if (LoadSpcTag(*entry, engineName.c_str(), FileSystemNameOf(*entry), opener, &read) < 1) {
      CopyBounded(entry->path, engineName.c_str(), kPathSize);
    }
    std::memcpy(IdentityPlaceOf(*entry), &read, kIdentitySize);
  }
  return entry;
}

SpcTag* NewLoadedEntry(EntryMemory& memory, const std::string& fileSystemName, const std::string& engineName,
                       bool exact) {
  FileOpener opener;
  return NewLoadedEntry(memory, opener, fileSystemName, engineName, exact);
}

const char* FileSystemNameOf(const SpcTag& entry) { return TailOf(entry) + kCutFlagSize; }

FileIdentity ReadIdentityOf(const SpcTag& entry) {
  FileIdentity read;
  std::memcpy(&read, IdentityPlaceOf(entry), kIdentitySize);
  return read;
}

void KeepLoadedPreview(SpcTag& entry, const char* text) {
  std::memcpy(LoadedPreviewPlaceOf(entry), &text, kLoadedPreviewSize);
}

const char* LoadedPreviewOf(const SpcTag& entry) {
  const char* text;
  std::memcpy(&text, LoadedPreviewPlaceOf(entry), kLoadedPreviewSize);
  return text;
}

bool IsNameCut(const SpcTag& entry) { return (TailOf(entry)[0] & kFlagCut) != 0; }

bool IsNameInexact(const SpcTag& entry) { return (TailOf(entry)[0] & kFlagInexact) != 0; }

SpcTag* NewSetEntry(EntryMemory& memory, const SetPlace& place, const std::string& engineName) {
  std::string fileSystemName(place.archive);
  if (place.memberIndex >= 0) (fileSystemName += '/') += place.member;
  std::size_t extra = sizeof(StoredPlace) + place.member.size() + 1 + place.unpackFolder.size() + 1;
  SpcTag* entry = NewEntry(memory, fileSystemName, static_cast<char>(FlagsFor(engineName, true) | kFlagSetPlace), extra);
  if (entry == nullptr) return nullptr;
  StoredPlace stored{uint32_t(place.archive.size()), int32_t(place.memberIndex), place.status, place.size,
                     place.hash, uint64_t(place.engineFolder), {}};
  std::memcpy(stored.start, place.start, sizeof stored.start);
  char* at = TailOf(*entry) + kCutFlagSize + fileSystemName.size() + 1;
  std::memcpy(at, &stored, sizeof stored);
  at = PutText(at + sizeof stored, place.member);
  PutText(at, place.unpackFolder);
  CopyBounded(entry->path, engineName.c_str(), kPathSize);
  return entry;
}

std::optional<SetPlace> SetPlaceOf(const SpcTag& entry) {
  if ((TailOf(entry)[0] & kFlagSetPlace) == 0) return std::nullopt;
  const char* name = FileSystemNameOf(entry);
  const char* at = name + std::strlen(name) + 1;
  StoredPlace stored;
  std::memcpy(&stored, at, sizeof stored);
  SetPlace place;
  place.archive = std::string_view(name, stored.archiveLength);
  place.member = at + sizeof stored;
  place.unpackFolder = place.member.data() + place.member.size() + 1;
  place.memberIndex = stored.memberIndex;
  place.status = stored.status;
  place.size = stored.size;
  place.hash = stored.hash;
  place.engineFolder = std::size_t(stored.engineFolder);
  std::memcpy(place.start, stored.start, sizeof place.start);
  return place;
}

bool IsSetToRead(const SpcTag& entry) { return (TailOf(entry)[0] & kFlagSetToRead) != 0; }

}  // namespace quillory
