/*
 * Looks up functions of unarr and libarchive at run time and hands them out as tables of function
 * pointers. Each table is filled on the first call of its accessor, by a lambda that initialises a
 * static. Later calls return that same result, so a null is kept too and the lookup is not tried
 * again.
 */
#include "sets/library_calls.h"

#include "system/shared_library.h"

namespace quillory {

namespace {

// Each call found by its name; `found` falls to false when one is missing.
class Calls {
 public:
  explicit Calls(const char* fileName) : library_(fileName), found_(library_.IsLoaded()) {}
  // The field's type comes from the library's header, but the compiler cannot check that the name
  // matches it: a wrong pairing would show only when called.
  template <class Function>
  void Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(library_.Function(name));
    found_ = found_ && function != nullptr;
  }
  bool Found() const { return found_; }

 private:
  SharedLibrary library_;
  bool found_;
};

}  // namespace

const UnarrCalls* Unarr() {
  static const UnarrCalls* calls = [] {
    // Static, so that the library object is not destroyed when the lambda returns, while the
    // pointers found through it are still in use.
    static Calls library("libunarr.so.1");
    static UnarrCalls found{};
    library.Find(found.openFile, "ar_open_file");
    library.Find(found.close, "ar_close");
    library.Find(found.openRarArchive, "ar_open_rar_archive");
    library.Find(found.closeArchive, "ar_close_archive");
    library.Find(found.parseEntry, "ar_parse_entry");
    library.Find(found.atEof, "ar_at_eof");
    library.Find(found.entryName, "ar_entry_get_name");
    library.Find(found.entrySize, "ar_entry_get_size");
    library.Find(found.uncompress, "ar_entry_uncompress");
    return library.Found() ? &found : nullptr;
  }();
  return calls;
}

const LibarchiveCalls* Libarchive() {
  static const LibarchiveCalls* calls = [] {
    static Calls library("libarchive.so.13");
    static LibarchiveCalls found{};
    library.Find(found.readNew, "archive_read_new");
    library.Find(found.support7zip, "archive_read_support_format_7zip");
    library.Find(found.supportZip, "archive_read_support_format_zip");
    library.Find(found.openFd, "archive_read_open_fd");
    library.Find(found.readFree, "archive_read_free");
    library.Find(found.nextHeader, "archive_read_next_header");
    library.Find(found.readData, "archive_read_data");
    library.Find(found.fileType, "archive_entry_filetype");
    library.Find(found.pathnameUtf8, "archive_entry_pathname_utf8");
    library.Find(found.pathname, "archive_entry_pathname");
    library.Find(found.sizeIsSet, "archive_entry_size_is_set");
    library.Find(found.size, "archive_entry_size");
    library.Find(found.isEncrypted, "archive_entry_is_encrypted");
    // One missing function withholds the whole table, so callers test the table and not its
    // fields.
    return library.Found() ? &found : nullptr;
  }();
  return calls;
}

}  // namespace quillory
