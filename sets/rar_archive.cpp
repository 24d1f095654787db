#include "sets/rar_archive.h"

#include <new>

#include <unarr.h>

#include "sets/rar4_check.h"

namespace {

class RarArchive : public ArchiveReader {
 public:
  RarArchive(ar_stream* stream, ar_archive* archive) : stream_(stream), archive_(archive) {}
  ~RarArchive() override {
    ar_close_archive(archive_);
    ar_close(stream_);
  }
  RarArchive(const RarArchive&) = delete;
  RarArchive& operator=(const RarArchive&) = delete;

  SetStatus Next(SetMember& member) override {
    if (!ar_parse_entry(archive_)) return ar_at_eof(archive_) ? SetStatus::End : SetStatus::Damaged;
    const char* name = ar_entry_get_name(archive_);
    member.name = name != nullptr ? name : "";
    member.declaredSize = int64_t(ar_entry_get_size(archive_));
    return SetStatus::Ok;
  }

  SetStatus Read(std::vector<uint8_t>& bytes, int64_t limit) override {
    size_t size = ar_entry_get_size(archive_);
    if (int64_t(size) > limit) return SetStatus::MemberTooLarge;
    try {
      bytes.resize(size);
    } catch (const std::bad_alloc&) {
      return SetStatus::NoMemory;
    }
    if (size > 0 && !ar_entry_uncompress(archive_, bytes.data(), size)) return SetStatus::CrcFailed;
    return SetStatus::Ok;
  }

 private:
  ar_stream* stream_;
  ar_archive* archive_;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenRarArchive(const ReadOnlyFile& file, SetStatus* status, std::string* failedMember) {
  *status = CheckRar4Headers(file, failedMember);
  if (*status != SetStatus::Ok) return nullptr;
  ar_stream* stream = ar_open_file(ReopenName(file).c_str());
  if (stream == nullptr) {
    *status = SetStatus::Unopenable;
    return nullptr;
  }
  ar_archive* archive = ar_open_rar_archive(stream);
  if (archive == nullptr) {
    ar_close(stream);
    *status = SetStatus::Damaged;
    return nullptr;
  }
  auto reader = std::unique_ptr<ArchiveReader>(new (std::nothrow) RarArchive(stream, archive));
  if (reader == nullptr) {
    ar_close_archive(archive);
    ar_close(stream);
    *status = SetStatus::NoMemory;
  }
  return reader;
}
