// Feeds arbitrary bytes to the tag loader, both through a real file and through the
// decoders that work on bytes, and checks that the two agree and that the record keeps
// its invariants.
//
// Input layout: an input of fewer than 256 bytes is a whole file (short files, size
// limits). A longer input is mapped onto a file of SPC size: its first 256 bytes are the
// header, the rest lands at offset 66048 (chunk id, size field, items), and the sound data
// in between is zero. So short inputs reach the extended tag without 64 KB of padding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tags/byte_order.h"
#include "tags/id666.h"
#include "tags/spc_decode.h"
#include "tags/spc_file.h"
#include "tags/spc_layout.h"
#include "tags/xid6.h"

namespace {
using namespace quillory;

std::vector<uint8_t> MapOntoFile(const uint8_t* data, size_t size) {
  if (size < size_t(kHeaderSize)) return std::vector<uint8_t>(data, data + size);
  std::vector<uint8_t> file(size_t(kChunkIdOffset), 0);
  std::memcpy(file.data(), data, size_t(kHeaderSize));
  file.insert(file.end(), data + kHeaderSize, data + size);
  return file;
}

// The loader's steps on bytes in memory: the reference the file path must match.
TagSource LoadFromMemory(SpcTag& tag, const std::vector<uint8_t>& file, const char* path) {
  int64_t size = int64_t(file.size());
  if (size < kSpcSignatureLength) return tag.source = SourceUnknown;
  tag.source = ClassifyFileStart(file.data(), size);
  if (tag.source == SourceSpc && MayHoldExtendedTag(size) && IsExtendedTagHeader(&file[kChunkIdOffset])) {
    tag.source = SourceSpcExtended;
  }
  if (tag.source <= SourceUnreadable) return tag.source;
  StoreTagPath(tag, path);
  if (tag.source == SourceSaveState) {
    SetUntaggedDefaults(tag);
    return tag.source;
  }
  const uint8_t* chunk = nullptr;
  int32_t length = 0;
  if (tag.source == SourceSpcExtended) {
    chunk = &file[kChunkDataOffset];
    length = ClipChunkLength(ReadLe32(&file[kChunkSizeOffset]), size);
  }
  DecodeSpcTag(tag, file.data(), chunk, length);
  return tag.source;
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

bool Terminated(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

void CheckRecord(const SpcTag& tag) {
  for (const char* text : {tag.song, tag.game, tag.artist, tag.dumper, tag.comments, tag.ostTitle,
                           tag.publisher, tag.path}) {
    Require(Terminated(text, kTagTextSize), "text without NUL");
  }
  Require(Terminated(tag.dateText, kDateTextSize), "date text without NUL");
  bool noDate = tag.dateDay == 0 && tag.dateMonth == 0 && tag.dateYear == 0;
  bool validDate = tag.dateDay >= 1 && tag.dateDay <= 31 && tag.dateMonth >= 1 && tag.dateMonth <= 12 &&
                   tag.dateYear >= 1998 && tag.dateYear <= 9999;
  Require(noDate || validDate, "date");
  Require(noDate || tag.dateText[0] == '\0', "date text beside a date");
  Require(int64_t(tag.endLength) >= -int64_t(tag.loopLength), "end length");
  Require(tag.loopCount >= 1 && tag.loopCount <= 9, "loop count");
  Require(tag.ostTrack == 0 || ((tag.ostTrack >> 8) >= 1 && (tag.ostTrack >> 8) <= 99), "track");
  Require(tag.mixLevel == 0 || (tag.mixLevel >= 0x8000 && tag.mixLevel <= 0x80000), "mix level");
  Require(tag.ostDisc <= 9 && tag.fileDisc <= 99 && tag.fileTrackNumber <= 99, "disc or track");
  Require(tag.introLength <= 383999999 && tag.fadeLength <= 3839999, "lengths");
}

const std::string& ScratchFile() {
  static const std::string name = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/load_spc_tag_fuzzer." +
           std::to_string(getpid()) + ".spc";
  }();
  return name;
}

bool WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The raw bytes as extended tag items, on a record as the loader hands it over.
  SpcTag items{};
  items.loopCount = 1;
  bool filled = DecodeExtendedTag(items, data, int32_t(size));
  Require(size != 0 || filled, "empty chunk");
  CheckRecord(items);

  std::vector<uint8_t> file = MapOntoFile(data, size);
  const std::string& name = ScratchFile();
  SpcTag fromMemory{};
  LoadFromMemory(fromMemory, file, name.c_str());
  if (fromMemory.source > SourceUnreadable) CheckRecord(fromMemory);

  if (!WriteFile(name, file)) return 0;
  SpcTag fromFile{};
  LoadSpcTag(fromFile, name.c_str());
  Require(fromFile.source == fromMemory.source, "sources differ");
  Require(std::memcmp(&fromFile, &fromMemory, sizeof fromFile) == 0, "records differ");
  return 0;
}
