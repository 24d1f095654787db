#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace quillory {

// Converts between the file system's names and the engine's 8-bit text (a code page).
// Where the two are the same (the ANSI Win32 calls), both directions copy.
class NameCodec {
 public:
  virtual ~NameCodec() = default;
  // A character the code page cannot hold becomes '?'.
  virtual std::string ToEngine(const std::string& fileSystemName) = 0;
  virtual std::string ToFileSystem(const std::string& engineText) = 0;
  // Bytes of the engine's character at `text` (NUL-terminated, not at its end): 2 for a
  // double-byte character of the code page, else 1. A second byte may look like ASCII
  // ('\' or '|' in Shift_JIS) and is no character of its own.
  virtual std::size_t CharacterLength(const char* text) = 0;
  // Bytes of a bidirectional control or zero-width character at `text` (see
  // system/hidden_characters.h), else 0; 0 where the code page holds none of them.
  virtual std::size_t HiddenCharacterLength(const char* text) {
    (void)text;
    return 0;
  }
  // Whether the character of `length` bytes at `text` is one the code page defines, and no
  // control: a byte such as 0x81 in Windows-1252 stands for nothing.
  virtual bool IsNameCharacter(const char* text, std::size_t length) {
    (void)text;
    (void)length;
    return true;
  }
  // Whether ToEngine and ToFileSystem may be asked from several threads at once (they keep
  // no state). CharacterLength always may.
  virtual bool ConvertsOnAnyThread() const { return false; }
  // Another codec of the same code page, for a thread of its own; null where none can be made.
  virtual std::unique_ptr<NameCodec> NewForThread() { return nullptr; }
};

// For a system whose calls take the engine's text as it is (the ANSI Win32 calls): both
// directions copy, and a character is one byte unless a codec of a double-byte code page says so.
class SameNameCodec : public NameCodec {
 public:
  std::string ToEngine(const std::string& fileSystemName) override { return fileSystemName; }
  std::string ToFileSystem(const std::string& engineText) override { return engineText; }
  std::size_t CharacterLength(const char*) override { return 1; }
  bool ConvertsOnAnyThread() const override { return true; }
};

// Whether the folder separator, dots, the replacement and plain names mean the same in the
// codec's code page, as every code page for names must. (Backslash and tilde are left out:
// some Japanese tables map them to other signs.)
inline bool KeepsAscii(NameCodec& codec) {
  const std::string probe = "/.?_- AZaz09";
  return codec.ToEngine(probe) == probe && codec.ToFileSystem(probe) == probe;
}

}  // namespace quillory
