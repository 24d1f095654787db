#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <unarr.h>

namespace quillory {

// The calls the readers make into unarr and libarchive, found in the libraries when a set
// first needs one. Null when the library, or a call of it, is not on this system.

struct UnarrCalls {
  decltype(&ar_open_file) openFile;
  decltype(&ar_close) close;
  decltype(&ar_open_rar_archive) openRarArchive;
  decltype(&ar_close_archive) closeArchive;
  decltype(&ar_parse_entry) parseEntry;
  decltype(&ar_at_eof) atEof;
  decltype(&ar_entry_get_name) entryName;
  decltype(&ar_entry_get_size) entrySize;
  decltype(&ar_entry_uncompress) uncompress;
};
const UnarrCalls* Unarr();

struct LibarchiveCalls {
  decltype(&archive_read_new) readNew;
  decltype(&archive_read_support_format_7zip) support7zip;
  decltype(&archive_read_support_format_zip) supportZip;
  decltype(&archive_read_open_fd) openFd;
  decltype(&archive_read_free) readFree;
  decltype(&archive_read_next_header) nextHeader;
  decltype(&archive_read_data) readData;
  decltype(&archive_entry_filetype) fileType;
  decltype(&archive_entry_pathname_utf8) pathnameUtf8;
  decltype(&archive_entry_pathname) pathname;
  decltype(&archive_entry_size_is_set) sizeIsSet;
  decltype(&archive_entry_size) size;
  decltype(&archive_entry_is_encrypted) isEncrypted;
};
const LibarchiveCalls* Libarchive();

}  // namespace quillory
