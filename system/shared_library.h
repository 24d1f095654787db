#pragma once

namespace quillory {

// A shared library loaded when a run first needs it, for what few runs use (the readers of
// sets): a run that reads no set maps none of it, nor what it needs in turn. It stays
// loaded to the process's end.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* fileName);  // "libunarr.so.1"
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }
  // The address of the function `name`; null when it is not there.
  void* Function(const char* name) const;

 private:
  void* handle_ = nullptr;
};

}  // namespace quillory
