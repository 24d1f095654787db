// Reads a record's texts from the input as every file's own code page would be chosen, then
// changes their case in UTF-8 and in Shift_JIS: every text stays inside its buffer, ends with
// its NUL, and the UTF-8 engine's texts are well-formed UTF-8.
//
// Input: 1 byte choosing the case, then the record's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "system/utf8.h"
#include "tags/tag_texts.h"
#include "tidy/tag_encoding.h"
#include "tidy/text_case.h"

namespace {
using namespace quillory;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool IsUtf8(const char* text) {
  auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t size = std::strlen(text);
  for (std::size_t i = 0; i < size;) {
    std::size_t length = Utf8CharLength(bytes + i, size - i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void CheckTexts(SpcTag& tag, bool utf8) {
  ForEachTagText(tag, [&](char* text, std::size_t size) {
    Check(std::memchr(text, '\0', size) != nullptr);
    if (utf8) Check(IsUtf8(text));
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TagEncodings* encodings = [] {
    auto* opened = new TagEncodings;
    Check(opened->Open("UTF-8"));
    return opened;
  }();
  static CodePageText* utf8 = OpenCodePageText("UTF-8").release();
  static CodePageText* shiftJis = OpenCodePageText("SHIFT_JIS").release();
  if (size < 1) return 0;
  TextCase textCase = static_cast<TextCase>(data[0] % 4);
  SpcTag tag;
  std::memset(&tag, 0, sizeof tag);
  std::memcpy(&tag, data + 1, std::min(size - 1, sizeof tag));
  tag.next = nullptr;
  ForEachTagText(tag, [](char* text, std::size_t capacity) { text[capacity - 1] = '\0'; });
  SpcTag raw = tag;

  encodings->Decode(tag, encodings->Choose(tag));
  CheckTexts(tag, true);
  ForEachTagText(tag, [&](char* text, std::size_t capacity) { ChangeCase(text, capacity, textCase, *utf8); });
  CheckTexts(tag, true);
  ForEachTagText(raw, [&](char* text, std::size_t capacity) { ChangeCase(text, capacity, textCase, *shiftJis); });
  CheckTexts(raw, false);
  return 0;
}
