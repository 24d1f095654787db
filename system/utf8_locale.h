#pragma once

namespace quillory {

// While one lives, the calling thread's C library takes text as UTF-8, whatever the
// process's locale: a library that hands names out in the locale's encoding (libarchive's
// names of members) then hands them out in UTF-8 rather than not at all. POSIX only: the
// Windows programs read no sets.
class Utf8LocaleOnThisThread {
 public:
  Utf8LocaleOnThisThread();
  ~Utf8LocaleOnThisThread();
  Utf8LocaleOnThisThread(const Utf8LocaleOnThisThread&) = delete;
  Utf8LocaleOnThisThread& operator=(const Utf8LocaleOnThisThread&) = delete;

 private:
  void* locale_ = nullptr;    // the thread's own while this lives
  void* previous_ = nullptr;  // what it had before
};

}  // namespace quillory
