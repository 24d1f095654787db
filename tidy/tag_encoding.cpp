/*
 * Finds the one code page that fits all texts of a tag and rewrites those texts in the engine's
 * code page. Open makes the converters and has to succeed before the other methods of TagEncodings
 * are used. Choose only reads the tag, trying ASCII and UTF-8 before the looser code pages; its
 * answer is then handed to Decode, which overwrites each field within its own size.
 */
#include "tidy/tag_encoding.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "system/characters_of.h"
#include "system/utf8.h"
#include "tags/tag_texts.h"
#include "tidy/shift_jis_signs.h"

namespace quillory {

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

bool IsUtf8(std::string_view text) {
  auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = Utf8CharLength(bytes + i, text.size() - i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

template <typename Test>
bool AllTexts(const SpcTag& tag, Test test) {
  bool all = true;
  // The walk goes on after a failure, but `all &&` skips the remaining tests. Empty texts pass
  // IsAscii, so a tag without any text counts as ASCII.
  ForEachTagText(tag, [&](const char* text, std::size_t) { all = all && test(std::string_view(text)); });
  return all;
}

}  // namespace

const char* TagEncodingName(TagEncoding encoding) {
  switch (encoding) {
    case TagEncoding::Ascii: return "ASCII";
    case TagEncoding::Utf8: return "UTF-8";
    case TagEncoding::ShiftJis: return "SHIFT_JIS";
    default: return "WINDOWS-1252";
  }
}

bool TagEncodings::Open(const std::string& engineCodePage) {
  shiftJis_ = OpenCodePageText("CP932");  // as Windows reads it: 0x5C is a backslash
  windows1252_ = OpenCodePageText("WINDOWS-1252");
  utf8_ = OpenCodePageText("UTF-8");
  engine_ = OpenCodePageText(engineCodePage);
  std::string upper = engineCodePage;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
  engineIsUtf8_ = upper == "UTF-8" || upper == "UTF8";
  return shiftJis_ && windows1252_ && utf8_ && engine_;
}

TagEncoding TagEncodings::Choose(const SpcTag& tag) const {
  if (AllTexts(tag, IsAscii)) return TagEncoding::Ascii;
  if (AllTexts(tag, IsUtf8)) return TagEncoding::Utf8;
  std::u32string points;
  // `points` is scratch here: only whether decoding succeeds matters. "Pok\xE9mon" is no UTF-8,
  // yet decodes both as Windows-1252 and as Shift_JIS; it shows no Japanese signs, so it ends as
  // Windows1252.
  bool windows1252 = AllTexts(tag, [&](std::string_view text) { return windows1252_->Decode(text, points); });
  if (AllTexts(tag, [&](std::string_view text) { return shiftJis_->Decode(text, points); })) {
    bool japanese = false;
    ForEachTagText(tag, [&](const char* text, std::size_t) { japanese = japanese || HoldsJapaneseSigns(text); });
    if (japanese || !windows1252) return TagEncoding::ShiftJis;
  }
  return windows1252 ? TagEncoding::Windows1252 : TagEncoding::Unfit;
}

CodePageText& TagEncodings::CodePageOf(TagEncoding encoding) const {
  switch (encoding) {
    case TagEncoding::Utf8: return *utf8_;
    case TagEncoding::ShiftJis: return *shiftJis_;
    default: return *windows1252_;
  }
}

void TagEncodings::Decode(SpcTag& tag, TagEncoding encoding) const {
  // These bytes already mean the same in the engine's code page, so the fields stay untouched.
  if (encoding == TagEncoding::Ascii || (encoding == TagEncoding::Utf8 && engineIsUtf8_)) return;
  CodePageText& source = CodePageOf(encoding);
  ForEachTagText(tag, [&](char* text, std::size_t size) {
    std::u32string points = CharactersOf(source, text, U'?');
    std::string out;
    std::string bytes;
    for (char32_t point : points) {
      std::size_t before = out.size();
      if (engineIsUtf8_) {
        AppendUtf8(point, out);
      } else if (engine_->Encode(std::u32string_view(&point, 1), bytes)) {
        out += bytes;
      } else {
        out += '?';
      }
      // One byte is kept for the NUL. Going back to `before` drops the whole character that
      // overflowed: two kana of three UTF-8 bytes each, in a field of 6, leave the first alone, as
      // 6 is more than 5.
      if (out.size() > size - 1) {
        out.resize(before);
        break;
      }
    }
    std::memcpy(text, out.c_str(), out.size() + 1);
  });
}

}  // namespace quillory
