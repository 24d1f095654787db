#pragma once

#include <windows.h>

#include <cstdint>

namespace quillory {

// At most one open key below HKEY_CURRENT_USER. Every open first closes the key that is
// open; destruction closes it. Never copied: the handle has one owner.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() { Close(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool OpenForReading(const char* path);
  bool OpenForWriting(const char* path);  // creates the key and its missing parents
  void Close();

  // Any value of exactly 4 bytes, as a signed integer, raised to `minimum` and lowered to
  // `maximum`; equal bounds mean no range. The default comes back as it is.
  int32_t ReadInt(const char* name, int32_t defaultValue, int32_t minimum, int32_t maximum);
  // The size the registry reports, or 0 with `defaultText` in the buffer on any failure
  // and for a value that is not REG_SZ. The buffer always comes back terminated.
  int32_t ReadString(const char* name, char* buffer, int32_t bufferSize, const char* defaultText);

  LONG WriteDword(const char* name, uint32_t value);
  LONG WriteString(const char* name, const char* text);  // with its NUL

 private:
  HKEY handle_ = nullptr;
};

}  // namespace quillory
