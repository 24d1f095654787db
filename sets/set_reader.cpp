/*
 * Opens a set and hands out its members one by one, holding each to the limits on count, size and
 * name whatever the archive's kind. The constructor opens the file and then the archive; callers
 * then take a member with Next and its bytes with Read. A fault goes through Fail, which keeps it
 * in status_ and drops archive_, so both calls test status_ before they touch archive_.
 */
#include "sets/set_reader.h"

#include "sets/open_archive.h"
#include "system/folder_files.h"

namespace quillory {

const char* SetStatusText(SetStatus status) {
  switch (status) {
    case SetStatus::Ok: return "it can be read";
    case SetStatus::End: return "it holds no further member";
    case SetStatus::Unopenable: return "it cannot be opened";
    case SetStatus::NotRegular: return "it is not a regular file (a device, a pipe or a socket)";
    case SetStatus::NotASet: return "it is not an archive of a kind read here (RAR 1.5 to 4, 7z, zip)";
    case SetStatus::Damaged: return "it is damaged or cut short";
    case SetStatus::Encrypted: return "it is encrypted";
    case SetStatus::MultiVolume: return "it is one volume of an archive of several";
    // The figures here and for MemberTooLarge restate kMaxSetMembers and kMaxMemberSize, and must
    // change with them.
    case SetStatus::TooManyMembers: return "it holds more than 10000 members";
    case SetStatus::MemberTooLarge: return "the member is larger than 16 MiB";
    case SetStatus::CrcFailed: return "the member's data fails its check (the set is damaged)";
    case SetStatus::UnsafeName: return "the member's name would lead out of its folder (absolute, '..' or a NUL)";
    case SetStatus::NoMemory: return "there is not enough memory to read it";
    case SetStatus::NoLibrary: return "the library that reads it is not installed (libunarr1 for RAR, libarchive13 for 7z and zip)";
    case SetStatus::Unavailable:
      return "sets are read by the Linux programs; unpack it first (7-Zip reads them)";
  }
  return "it cannot be read";
}

bool IsSetName(std::string_view name) {
  return IsFolderSetName(name) || HasExtension(name, ".rar") || HasExtension(name, ".7z") ||
         HasExtension(name, ".zip");
}

bool IsFolderSetName(std::string_view name) { return HasExtension(name, ".rsn"); }

bool IsSafeMemberName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive: "C:x.spc"
  size_t start = 0;
  // Runs one past the end so that the last element is tested too: in "a/.." the separator at 1
  // sets start to 2, and i = 4 compares "..". A name like "a..b" passes.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && static_cast<unsigned char>(name[i]) < 0x20) return false;
    if (i < name.size() && name[i] != '/' && name[i] != '\\') continue;
    if (name.substr(start, i - start) == "..") return false;
    start = i + 1;
  }
  return true;
}

SetReader::SetReader(const char* fileSystemName) {
  Opened opened = Opened::Failed;
  file_ = OpenRegularFile(fileSystemName, &opened);
  if (!file_.IsOpen()) {
    Fail(opened == Opened::Failed ? SetStatus::Unopenable : SetStatus::NotRegular);
    return;
  }
  SetStatus status = SetStatus::Ok;
  std::string failed;
  archive_ = OpenArchive(file_, fileSystemName, &status, &failed);
  if (archive_ == nullptr) {
    // Fail copies current_ into failedMember_, so the name found while opening goes there first.
    current_ = failed;
    Fail(status);
  }
}

SetReader::~SetReader() {
  // Reset by hand, as the member would otherwise be destroyed only after file_ is closed.
  archive_.reset();
  CloseFile(file_);
}

SetStatus SetReader::Fail(SetStatus status) {
  status_ = status;
  failedMember_ = current_;
  archive_.reset();
  return status;
}

SetStatus SetReader::Next(SetMember& member) {
  if (status_ != SetStatus::Ok) return status_;
  SetStatus status = archive_->Next(member);
  // End is not a fault: status_ stays Ok and the archive is kept.
  if (status == SetStatus::End) return status;
  current_ = member.name;
  if (status != SetStatus::Ok) return Fail(status);
  // The 10000th member still passes; the 10001st fails.
  if (++members_ > kMaxSetMembers) return Fail(SetStatus::TooManyMembers);
  if (!IsSafeMemberName(member.name)) return Fail(SetStatus::UnsafeName);
  // An untold size of -1 passes here and is left to the limit that Read hands on.
  if (member.declaredSize > kMaxMemberSize) return Fail(SetStatus::MemberTooLarge);
  return SetStatus::Ok;
}

SetStatus SetReader::Read(std::vector<uint8_t>& bytes) {
  if (status_ != SetStatus::Ok) return status_;
  SetStatus status = archive_->Read(bytes, kMaxMemberSize);
  return status == SetStatus::Ok ? status : Fail(status);
}

}  // namespace quillory
