/*
 * Reads RAR members through the unarr library, once CheckRar4Headers has passed the file.
 * OpenRarArchive opens a stream, then an archive on it, and hands both to a RarArchive, which
 * closes them when destroyed. Next must succeed before Read, since Read unpacks the entry parsed
 * last.
 */
#include "sets/rar_archive.h"

#include <new>

#include "sets/library_calls.h"
#include "sets/rar4_check.h"

namespace quillory {

namespace {

class RarArchive : public ArchiveReader {
 public:
  RarArchive(const UnarrCalls& unarr, ar_stream* stream, ar_archive* archive)
      : unarr_(unarr), stream_(stream), archive_(archive) {}
  ~RarArchive() override {
    // The archive was opened on the stream, so it is closed first.
    unarr_.closeArchive(archive_);
    unarr_.close(stream_);
  }
  RarArchive(const RarArchive&) = delete;
  RarArchive& operator=(const RarArchive&) = delete;

  SetStatus Next(SetMember& member) override {
    // A false parse means either the end or a fault; atEof tells which.
    if (!unarr_.parseEntry(archive_)) return unarr_.atEof(archive_) ? SetStatus::End : SetStatus::Damaged;
    const char* name = unarr_.entryName(archive_);
    // A missing name becomes empty, which SetReader refuses as UnsafeName.
    member.name = name != nullptr ? name : "";
    member.declaredSize = int64_t(unarr_.entrySize(archive_));
    return SetStatus::Ok;
  }

  SetStatus Read(std::vector<uint8_t>& bytes, int64_t limit) override {
    size_t size = unarr_.entrySize(archive_);
    // Checked before the resize, so a member over the limit costs no memory.
    if (int64_t(size) > limit) return SetStatus::MemberTooLarge;
    try {
      bytes.resize(size);
    } catch (const std::bad_alloc&) {
      return SetStatus::NoMemory;
    }
    // An empty member has nothing to unpack and is Ok without a call.
    if (size > 0 && !unarr_.uncompress(archive_, bytes.data(), size)) return SetStatus::CrcFailed;
    return SetStatus::Ok;
  }

 private:
  const UnarrCalls& unarr_;
  ar_stream* stream_;
  ar_archive* archive_;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenRarArchive(const ReadOnlyFile& file, SetStatus* status, std::string* failedMember) {
  *status = CheckRar4Headers(file, failedMember);
  if (*status != SetStatus::Ok) return nullptr;
  const UnarrCalls* unarr = Unarr();
  if (unarr == nullptr) {
    *status = SetStatus::NoLibrary;
    return nullptr;
  }
  ar_stream* stream = unarr->openFile(ReopenName(file).c_str());
  if (stream == nullptr) {
    *status = SetStatus::Unopenable;
    return nullptr;
  }
  ar_archive* archive = unarr->openRarArchive(stream);
  if (archive == nullptr) {
    unarr->close(stream);
    *status = SetStatus::Damaged;
    return nullptr;
  }
  // On success the reader owns both handles; if the allocation fails they are closed by hand
  // below.
  auto reader = std::unique_ptr<ArchiveReader>(new (std::nothrow) RarArchive(*unarr, stream, archive));
  if (reader == nullptr) {
    unarr->closeArchive(archive);
    unarr->close(stream);
    *status = SetStatus::NoMemory;
  }
  return reader;
}

}  // namespace quillory
