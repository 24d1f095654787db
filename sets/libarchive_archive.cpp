#include "sets/libarchive_archive.h"

#include <new>

#include <archive.h>
#include <archive_entry.h>

namespace {

constexpr size_t kBlockSize = size_t(1) << 16;
constexpr size_t kReadChunk = size_t(1) << 16;

class LibarchiveArchive : public ArchiveReader {
 public:
  explicit LibarchiveArchive(archive* archive) : archive_(archive) {}
  ~LibarchiveArchive() override { archive_read_free(archive_); }
  LibarchiveArchive(const LibarchiveArchive&) = delete;
  LibarchiveArchive& operator=(const LibarchiveArchive&) = delete;

  SetStatus Next(SetMember& member) override {
    for (;;) {
      archive_entry* entry = nullptr;
      int result = archive_read_next_header(archive_, &entry);
      if (result == ARCHIVE_EOF) return SetStatus::End;
      if (result < ARCHIVE_WARN) return first_ ? SetStatus::NotASet : SetStatus::Damaged;
      first_ = false;
      if (archive_entry_filetype(entry) != AE_IFREG) continue;  // a folder, a link
      const char* name = archive_entry_pathname_utf8(entry);
      if (name == nullptr) name = archive_entry_pathname(entry);
      member.name = name != nullptr ? name : "";
      member.declaredSize = archive_entry_size_is_set(entry) ? int64_t(archive_entry_size(entry)) : -1;
      if (archive_entry_is_encrypted(entry)) return SetStatus::Encrypted;
      return SetStatus::Ok;
    }
  }

  SetStatus Read(std::vector<uint8_t>& bytes, int64_t limit) override {
    bytes.clear();
    try {
      for (;;) {
        size_t at = bytes.size();
        bytes.resize(at + kReadChunk);
        la_ssize_t got = archive_read_data(archive_, bytes.data() + at, kReadChunk);
        if (got < 0) return SetStatus::CrcFailed;
        bytes.resize(at + size_t(got));
        if (int64_t(bytes.size()) > limit) return SetStatus::MemberTooLarge;
        if (got == 0) return SetStatus::Ok;
      }
    } catch (const std::bad_alloc&) {
      return SetStatus::NoMemory;
    }
  }

 private:
  archive* archive_;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenLibarchiveArchive(const ReadOnlyFile& file, SetStatus* status) {
  archive* handle = archive_read_new();
  if (handle == nullptr) {
    *status = SetStatus::NoMemory;
    return nullptr;
  }
  archive_read_support_format_7zip(handle);
  archive_read_support_format_zip(handle);
  if (archive_read_open_fd(handle, int(file.handle), kBlockSize) != ARCHIVE_OK) {
    archive_read_free(handle);
    *status = SetStatus::NotASet;
    return nullptr;
  }
  auto reader = std::unique_ptr<ArchiveReader>(new (std::nothrow) LibarchiveArchive(handle));
  *status = reader != nullptr ? SetStatus::Ok : SetStatus::NoMemory;
  if (reader == nullptr) archive_read_free(handle);
  return reader;
}
