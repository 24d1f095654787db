/*
 * Reads the members of 7z and zip archives in turn through libarchive's function pointers.
 * OpenLibarchiveArchive sets up a handle and passes it to a reader, which frees it when destroyed.
 * Next steps to a regular file's header, and Read then takes that member's data. Both advance the
 * same handle, so members come in archive order and Read belongs after a Next that returned Ok.
 */
#include "sets/libarchive_archive.h"

#include <new>

#include "sets/library_calls.h"
#include "system/utf8_locale.h"

namespace quillory {

namespace {

constexpr size_t kBlockSize = size_t(1) << 16;
constexpr size_t kReadChunk = size_t(1) << 16;

class LibarchiveArchive : public ArchiveReader {
 public:
  LibarchiveArchive(const LibarchiveCalls& calls, archive* archive) : calls_(calls), archive_(archive) {}
  ~LibarchiveArchive() override { calls_.readFree(archive_); }
  LibarchiveArchive(const LibarchiveArchive&) = delete;
  LibarchiveArchive& operator=(const LibarchiveArchive&) = delete;

  SetStatus Next(SetMember& member) override {
    Utf8LocaleOnThisThread utf8;  // zip's and 7z's names converted to UTF-8
    for (;;) {
      archive_entry* entry = nullptr;
      int result = calls_.nextHeader(archive_, &entry);
      if (result == ARCHIVE_EOF) return SetStatus::End;
      // A failure before any header was read means this is no archive of these formats; after one,
      // it means a broken archive. A mere warning passes, as its entry can still be used.
      if (result < ARCHIVE_WARN) return first_ ? SetStatus::NotASet : SetStatus::Damaged;
      first_ = false;
      if (calls_.fileType(entry) != AE_IFREG) continue;  // a folder, a link
      const char* name = calls_.pathnameUtf8(entry);
      if (name == nullptr) name = calls_.pathname(entry);
      member.name = name != nullptr ? name : "";
      member.declaredSize = calls_.sizeIsSet(entry) ? int64_t(calls_.size(entry)) : -1;
      // Tested after name and size are filled in, so that the caller can still name the encrypted
      // member.
      if (calls_.isEncrypted(entry)) return SetStatus::Encrypted;
      return SetStatus::Ok;
    }
  }

  SetStatus Read(std::vector<uint8_t>& bytes, int64_t limit) override {
    bytes.clear();
    try {
      for (;;) {
        size_t at = bytes.size();
        bytes.resize(at + kReadChunk);
        la_ssize_t got = calls_.readData(archive_, bytes.data() + at, kReadChunk);
        if (got < 0) return SetStatus::CrcFailed;
        bytes.resize(at + size_t(got));
        // Checked after each chunk against the bytes really unpacked, not the declared size, so
        // the buffer outgrows the limit by one chunk at most.
        if (int64_t(bytes.size()) > limit) return SetStatus::MemberTooLarge;
        if (got == 0) return SetStatus::Ok;
      }
    } catch (const std::bad_alloc&) {
      return SetStatus::NoMemory;
    }
  }

 private:
  const LibarchiveCalls& calls_;
  archive* archive_;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenLibarchiveArchive(const ReadOnlyFile& file, SetStatus* status) {
  const LibarchiveCalls* calls = Libarchive();
  if (calls == nullptr) {
    *status = SetStatus::NoLibrary;
    return nullptr;
  }
  archive* handle = calls->readNew();
  if (handle == nullptr) {
    *status = SetStatus::NoMemory;
    return nullptr;
  }
  calls->support7zip(handle);
  calls->supportZip(handle);
  if (calls->openFd(handle, int(file.handle), kBlockSize) != ARCHIVE_OK) {
    calls->readFree(handle);
    *status = SetStatus::NotASet;
    return nullptr;
  }
  auto reader = std::unique_ptr<ArchiveReader>(new (std::nothrow) LibarchiveArchive(*calls, handle));
  *status = reader != nullptr ? SetStatus::Ok : SetStatus::NoMemory;
  // No reader took the handle over, so nothing else would free it.
  if (reader == nullptr) calls->readFree(handle);
  return reader;
}

}  // namespace quillory
