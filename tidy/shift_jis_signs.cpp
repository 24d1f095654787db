#include "tidy/shift_jis_signs.h"

#include <cstddef>

namespace quillory {

namespace {

bool IsAsciiLetter(unsigned char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }

bool IsHalfWidthKana(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

// ﾞ and ﾟ behind a kana: voiced marks, where Windows-1252 reads "Þ" and "ß".
bool HoldsVoicedMark(const unsigned char* run, std::size_t length) {
  for (std::size_t i = 1; i < length; ++i) {
    if (run[i] == 0xDE || run[i] == 0xDF) return true;
  }
  return false;
}

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Rows 0x81-0x83: full-width punctuation, digits, letters, hiragana and katakana.
bool IsWideFormLead(unsigned char lead) { return lead >= 0x81 && lead <= 0x83; }

bool IsKanjiLead(unsigned char lead) {
  return (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA) || lead == 0xED || lead == 0xEE ||
         lead >= 0xFA;
}

// The lead bytes that are letters in Windows-1252 (Š Œ Ž š œ ž Ÿ, à..ü).
bool IsWesternLetter(unsigned char byte) {
  return byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9A || byte == 0x9C || byte == 0x9E ||
         byte == 0x9F || (byte >= 0xE0 && byte != 0xF7);
}

}  // namespace

bool HoldsJapaneseSigns(std::string_view text) {
  auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  // A kanji read as an accented letter and an ASCII one ("Škoda") is taken for Western only
  // in Latin text: alone ("海" is "ŠC") it is Japanese.
  bool westernPair = false, otherLetter = false;
  for (std::size_t i = 0; i < size;) {
    unsigned char byte = bytes[i];
    if (IsHalfWidthKana(byte)) {
      std::size_t end = i;
      while (end < size && IsHalfWidthKana(bytes[end])) ++end;
      bool touchesLetter = (i > 0 && IsAsciiLetter(bytes[i - 1])) || (end < size && IsAsciiLetter(bytes[end]));
      if (end - i >= 2 && (!touchesLetter || HoldsVoicedMark(bytes + i, end - i))) return true;
      i = end;
    } else if (IsLeadByte(byte) && i + 1 < size) {
      unsigned char trail = bytes[i + 1];
      if (IsWideFormLead(byte)) return true;
      bool inWord = i > 0 && IsAsciiLetter(bytes[i - 1]);  // "Don\x92t": an apostrophe
      // Two accented letters side by side ("š\xE1lek", "cr\xE9\xE9e"), inside a Latin word.
      bool wordGoesOn = i + 2 < size && (IsAsciiLetter(bytes[i + 2]) || IsWesternLetter(bytes[i + 2]));
      bool accents = IsWesternLetter(byte) && IsWesternLetter(trail) && (inWord || wordGoesOn);
      if (IsKanjiLead(byte) && !accents && !((IsWesternLetter(byte) || inWord) && IsAsciiLetter(trail))) return true;
      // Š, Œ or Ž and one letter, a word of its own ("BGM \x8A""C"): a common kanji, no word.
      bool capital = byte == 0x8A || byte == 0x8C || byte == 0x8E;
      if (capital && IsAsciiLetter(trail) && !inWord && !wordGoesOn) return true;
      westernPair = westernPair || (IsKanjiLead(byte) && !inWord);
      i += 2;
    } else {
      otherLetter = otherLetter || IsAsciiLetter(byte);
      ++i;
    }
  }
  return westernPair && !otherLetter;
}

}  // namespace quillory
