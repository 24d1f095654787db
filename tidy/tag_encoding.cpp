/*
 * Decides which code page a tag's texts are in and rewrites them in the engine's. Open() has to
 * succeed first, because the other steps rely on the code pages it opens. Choose() tries ASCII,
 * UTF-8, Shift_JIS and Windows-1252 in that order, and a candidate must fit all texts of the tag
 * together. Decode() goes through code points and cuts each text to its field at a whole
 * character.
 */
#include "tidy/tag_encoding.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "system/utf8.h"
#include "tags/tag_texts.h"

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

bool IsHalfWidthKana(char32_t point) { return point >= 0xFF61 && point <= 0xFF9F; }

// Kana, Japanese punctuation and full-width forms.
bool IsKanaOrWide(char32_t point) {
  return (point >= 0x3000 && point <= 0x30FF) || (point >= 0xFF01 && point <= 0xFF5E);
}

bool IsKanji(char32_t point) {
  return (point >= 0x3400 && point <= 0x4DBF) || (point >= 0x4E00 && point <= 0x9FFF);
}

bool HoldsLatinLetter(std::string_view text) {
  // Setting 0x20 folds capitals onto small letters. Bytes from 0x80 up fall outside the range
  // whether char is signed or not.
  return std::any_of(text.begin(), text.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

template <typename Test>
bool AllTexts(const SpcTag& tag, Test test) {
  bool all = true;
  // The callback cannot stop the walk, so `all &&` keeps `test` from running again after the first
  // text that fails.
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
  shiftJis_ = OpenCodePageText("SHIFT_JIS");
  windows1252_ = OpenCodePageText("WINDOWS-1252");
  utf8_ = OpenCodePageText("UTF-8");
  engine_ = OpenCodePageText(engineCodePage);
  std::string upper = engineCodePage;
  // Capitals make "utf-8" and "UTF-8" compare alike.
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
  engineIsUtf8_ = upper == "UTF-8" || upper == "UTF8";
  return shiftJis_ && windows1252_ && utf8_ && engine_;
}

TagEncoding TagEncodings::Choose(const SpcTag& tag) const {
  if (AllTexts(tag, IsAscii)) return TagEncoding::Ascii;
  if (AllTexts(tag, IsUtf8)) return TagEncoding::Utf8;
  bool wide = false;
  int halfWidth = 0;
  bool latin = false;
  std::u32string points;
  bool shiftJis = AllTexts(tag, [&](std::string_view text) {
    // One text that does not decode rules Shift_JIS out for the whole tag: "Caf\xE9" ends in a
    // lead byte with nothing behind it.
    if (!shiftJis_->Decode(text, points)) return false;
    // A lone kanji is also what an accented letter of Windows-1252 and the ASCII letter
    // behind it read as ("Crème"); Japanese has kana, or kanji side by side.
    char32_t before = 0;
    for (char32_t point : points) {
      wide = wide || IsKanaOrWide(point) || (IsKanji(before) && IsKanji(point));
      halfWidth += IsHalfWidthKana(point);
      before = point;
    }
    latin = latin || HoldsLatinLetter(text);
    return true;
  });
  // Half-width kana are single bytes that Windows-1252 reads as accented letters or signs, so they
  // count only from two up and with no Latin letter in any text: "\xCF\xD8\xB5" passes, "\xC4\xD6
  // Ost" does not.
  if (shiftJis && (wide || (halfWidth >= 2 && !latin))) return TagEncoding::ShiftJis;
  if (AllTexts(tag, [&](std::string_view text) { return windows1252_->Decode(text, points); })) {
    return TagEncoding::Windows1252;
  }
  return TagEncoding::Unfit;
}

// Unfit lands on Windows-1252 too, so Decode() keeps the bytes that can be read there: "ab\x81"
// becomes "ab?".
CodePageText* TagEncodings::Source(TagEncoding encoding) const {
  switch (encoding) {
    case TagEncoding::Utf8: return utf8_.get();
    case TagEncoding::ShiftJis: return shiftJis_.get();
    default: return windows1252_.get();
  }
}

void TagEncodings::Decode(SpcTag& tag, TagEncoding encoding) const {
  // These texts already have the bytes the engine expects.
  if (encoding == TagEncoding::Ascii || (encoding == TagEncoding::Utf8 && engineIsUtf8_)) return;
  CodePageText& source = *Source(encoding);
  ForEachTagText(tag, [&](char* text, std::size_t size) {
    std::u32string points;
    if (!source.Decode(text, points)) {
      points.clear();  // byte by byte: one that is no character becomes '?'
      std::u32string one;
      for (const char* c = text; *c != '\0'; ++c) {
        points += source.Decode(std::string_view(c, 1), one) && one.size() == 1 ? one[0] : U'?';
      }
    }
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
      // `size` includes the terminator. A character that would pass the limit is taken back whole
      // and the text ends there, even if a shorter one behind it would still fit.
      if (out.size() > size - 1) {
        out.resize(before);
        break;
      }
    }
    std::memcpy(text, out.c_str(), out.size() + 1);
  });
}
