#include "apps/win32/registry_key.h"

#include <cstring>

#include "format/strings.h"

namespace quillory {

bool RegistryKey::OpenForReading(const char* path) {
  Close();
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &handle_) == ERROR_SUCCESS) {
    return true;
  }
  // Null marks the key as closed, so that a later Close, the destructor's included, does not hand
  // a failed open's handle to RegCloseKey.
  handle_ = nullptr;
  return false;
}

bool RegistryKey::OpenForWriting(const char* path) {
  Close();
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_WRITE, &handle_) == ERROR_SUCCESS) {
    return true;
  }
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                      nullptr, &handle_, nullptr) == ERROR_SUCCESS) {
    return true;
  }
  handle_ = nullptr;
  return false;
}

void RegistryKey::Close() {
  if (handle_ == nullptr) return;
  RegCloseKey(handle_);
  handle_ = nullptr;
}

int32_t RegistryKey::ReadInt(const char* name, int32_t defaultValue, int32_t minimum,
                             int32_t maximum) {
  uint32_t stored = 0;
  DWORD size = sizeof(stored);
  if (RegQueryValueExA(handle_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&stored),
                       &size) != ERROR_SUCCESS ||
      size != sizeof(stored)) {
    return defaultValue;
  }
  auto value = static_cast<int32_t>(stored);
  // With bounds 0 and 10, a stored 0xFFFFFFFF is read as -1 and comes back as 0; with bounds 0 and
  // 0 it stays -1.
  if (minimum == maximum) return value;
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

int32_t RegistryKey::ReadString(const char* name, char* buffer, int32_t bufferSize,
                                const char* defaultText) {
  auto size = static_cast<DWORD>(bufferSize);
  DWORD type = REG_NONE;
  // A value of another type is no text: its bytes (a number, binary data with control
  // bytes, a list) would become the format.
  if (RegQueryValueExA(handle_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                       &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    CopyBounded(buffer, defaultText, bufferSize);  // whole for every default that fits
    return 0;
  }
  // A value stored without its NUL: end it behind its data, or at the buffer's last byte.
  if (size < static_cast<DWORD>(bufferSize)) buffer[size] = '\0';
  // Covers data that fills the buffer exactly: 64 bytes without a NUL in a buffer of 64 lose their
  // last byte to the terminator.
  buffer[bufferSize - 1] = '\0';
  return static_cast<int32_t>(size);
}

LONG RegistryKey::WriteDword(const char* name, uint32_t value) {
  return RegSetValueExA(handle_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof(value));
}

LONG RegistryKey::WriteString(const char* name, const char* text) {
  // The size counts the NUL: "ab" is stored as 3 bytes.
  return RegSetValueExA(handle_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        static_cast<DWORD>(std::strlen(text) + 1));
}

}  // namespace quillory
