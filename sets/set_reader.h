#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_io.h"

namespace quillory {

// A set is an archive of SPC files (an .rsn is a solid RAR 4 renamed; .rar, .7z, .zip) read
// as a list of members, each read whole into memory, one at a time.

inline constexpr int64_t kMaxMemberSize = int64_t(16) << 20;
inline constexpr int kMaxSetMembers = 10000;

// What stopped a set, or Ok.
enum class SetStatus : uint8_t {
  Ok,
  End,             // no member is left
  Unopenable,      // the archive cannot be opened
  NotRegular,      // a folder, a FIFO, a device
  NotASet,         // not an archive of a kind read here
  Damaged,         // cut short, or its headers fail their checks
  Encrypted,
  MultiVolume,
  TooManyMembers,
  MemberTooLarge,  // declared or read
  CrcFailed,       // a member's data does not match its check
  UnsafeName,      // absolute, with "..", with a NUL, or empty
  NoMemory,
  NoLibrary,       // the library that reads its kind is not installed
  Unavailable,     // no reader of sets in this build
};

// The reason told for a status, after the set's (and the member's) name.
const char* SetStatusText(SetStatus status);

// Whether a name is a set's by its extension (any case): .rsn, .rar, .7z, .zip.
bool IsSetName(std::string_view name);
// Whether a folder stands for the file as one of its sets: .rsn.
bool IsFolderSetName(std::string_view name);

struct SetMember {
  std::string name;          // as the archive has it, in UTF-8, with '/' between folders
  int64_t declaredSize = 0;  // -1: not told
};

// What a reader of one kind of archive does; the limits and the checks of names are the
// set reader's.
class ArchiveReader {
 public:
  virtual ~ArchiveReader() = default;
  // The next file of the archive (folders and links are passed by).
  virtual SetStatus Next(SetMember& member) = 0;
  // The file Next gave last, into `bytes`; more than `limit` bytes is MemberTooLarge.
  virtual SetStatus Read(std::vector<uint8_t>& bytes, int64_t limit) = 0;
};

// One set open for reading, member after member, in the archive's order.
class SetReader {
 public:
  // Opens the archive `fileSystemName` (a regular file only: a FIFO is never waited on).
  explicit SetReader(const char* fileSystemName);
  ~SetReader();
  SetReader(const SetReader&) = delete;
  SetReader& operator=(const SetReader&) = delete;

  // Ok while the set can be read; otherwise why it cannot (then every call says so).
  SetStatus Status() const { return status_; }
  // The next member: Ok, End after the last, or why the set cannot be read further.
  SetStatus Next(SetMember& member);
  // The bytes of the member Next gave last, whole.
  SetStatus Read(std::vector<uint8_t>& bytes);
  // The member being read when the set failed; empty when it failed as a whole.
  const std::string& FailedMember() const { return failedMember_; }

 private:
  SetStatus Fail(SetStatus status);

  ReadOnlyFile file_;
  std::unique_ptr<ArchiveReader> archive_;
  SetStatus status_ = SetStatus::Ok;
  int members_ = 0;
  std::string current_;
  std::string failedMember_;
};

// Whether a member's name keeps inside its set's folder: not empty, not absolute (no leading
// separator, no drive), no ".." element, no NUL, no control character.
bool IsSafeMemberName(std::string_view name);

}  // namespace quillory
