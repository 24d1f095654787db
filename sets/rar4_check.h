#pragma once

#include <string>

#include "sets/set_reader.h"
#include "system/file_io.h"

namespace quillory {

// The RAR 4 headers walked before the archive is read: the reader of RAR data goes on past
// what it only warns of, so what it would not refuse is refused here. Ok, or the first
// fault: a header cut short or failing its CRC16 (Damaged), an archive of several volumes
// or a member split across them (MultiVolume), encrypted headers or an encrypted member
// (Encrypted), a name with a NUL (UnsafeName), a stored member whose data fails its CRC32
// (CrcFailed), not a RAR 1.5-4 archive at all (NotASet). `failedMember` receives the
// member's name where one is at fault.
SetStatus CheckRar4Headers(const ReadOnlyFile& file, std::string* failedMember);

}  // namespace quillory
