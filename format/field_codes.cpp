#include "format/field_codes.h"

#include <cstdio>

#include "format/emulator_names.h"
#include "format/section.h"
#include "format/strings.h"
#include "system/path.h"

namespace {

constexpr int kScratchSize = 12;  // at most 11 characters and a NUL
constexpr char kDecimalFormat[] = "%i";
constexpr char kTrackFormat[] = "%02i%c";  // a zero letter prints as the end of the text
constexpr char kDateFormat[] = "%i.%02i.%02i";
constexpr char kCopyrightFormat[] = "\xA9%i";  // the copyright sign of code page 1252
constexpr char kPaddedDecimalFormat[] = "%0*i";
constexpr char kPaddedTrackFormat[] = "%0*i%c";
constexpr int kTrackDigits = 2;

// Present by the record, written from the texts a face may have shaped.
using TextField = char (SpcTag::*)[kTagTextSize];

void EmitText(NameFormatter& f, TextField text) {
  EmitField(f, IsTextPresent(f.tag->*text), f.texts->*text, nullptr);
}

void EmitDecimal(NameFormatter& f, uint32_t value) {
  if (f.digits > 1) {
    EmitField(f, IsNumberPresent(value), nullptr, kPaddedDecimalFormat, f.digits, static_cast<int>(value));
  } else {
    EmitField(f, IsNumberPresent(value), nullptr, kDecimalFormat, static_cast<int>(value));
  }
}

// '0' writes the folder with its trailing separator, '1' the file name.
void RunPathCode(NameFormatter& f, char code) {
  const char* path = f.tag->path;
  if (ExpandSection(f, IsTextPresent(path))) return;
  if (code == '1') {
    CopyField(f, AfterLastSeparator(path));
  } else {
    char* start = f.outPos;
    CopyField(f, path);
    // CopyField left a NUL at outPos, so the search sees only what it just wrote.
    f.outPos = AfterLastSeparator(start);
  }
  f.flags &= ~FlagNothingWritten;
}

// The letter stays behind the digits, however many there are.
void EmitTrack(NameFormatter& f, bool present, int number, int letter) {
  if (f.digits > kTrackDigits) {
    EmitField(f, present, nullptr, kPaddedTrackFormat, f.digits, number, letter);
  } else {
    EmitField(f, present, nullptr, kTrackFormat, number, letter);
  }
}

}  // namespace

void RunFieldCode(NameFormatter& f, char code) {
  const SpcTag& t = *f.tag;
  switch (code) {
    case '0':
    case '1':
      RunPathCode(f, code);
      break;
    case '2': EmitText(f, &SpcTag::song); break;
    case '3': EmitText(f, &SpcTag::game); break;
    case '4': EmitText(f, &SpcTag::artist); break;
    case '5': EmitText(f, &SpcTag::publisher); break;
    case '6':
      EmitField(f, IsNumberPresent(t.copyrightYear), nullptr, kCopyrightFormat, t.copyrightYear);
      break;
    case '7': EmitText(f, &SpcTag::ostTitle); break;
    case '8': EmitDecimal(f, t.ostDisc); break;
    case '9': EmitTrack(f, IsOstTrackPresent(t), t.ostTrack >> 8, t.ostTrack & 0xFF); break;
    case 'a': EmitText(f, &SpcTag::dumper); break;
    case 'b':
      EmitField(f, IsDatePresent(t), f.texts->dateText, kDateFormat, t.dateYear, t.dateMonth, t.dateDay);
      break;
    case 'c': {
      const bool present = IsEmulatorPresent(t);
      EmitField(f, present, present ? g_emulatorNames[t.emulator] : "", nullptr);
      break;
    }
    case 'd': EmitText(f, &SpcTag::comments); break;
    case 'e': EmitDecimal(f, t.fileDisc); break;
    case 'f':
      EmitTrack(f, IsFileTrackPresent(t), t.fileTrackNumber,
                static_cast<unsigned char>(t.fileTrackLetter));
      break;
    default:
      break;
  }
}

void EmitField(NameFormatter& f, bool present, const char* text, const char* numberFormat, int a,
               int b, int c) {
  if (ExpandSection(f, present)) return;
  if (present) {
    char scratch[kScratchSize];
    const char* value = text;
    if (numberFormat != nullptr) {
      // Bounded: a record may hold numbers that no reader stores, such as day 255.
      std::snprintf(scratch, sizeof scratch, numberFormat, a, b, c);
      value = scratch;
    }
    CopyField(f, value);
    f.flags &= ~FlagNothingWritten;
    return;
  }
  if (text != nullptr && numberFormat != nullptr) {
    // The date text stands in for the date; it is present by the record's own.
    EmitField(f, IsTextPresent(f.tag->dateText), text, nullptr);
    return;
  }
  SkipWidthModifier(f);
  *f.outPos++ = '?';  // the expansion loop checked the room before this element
  f.flags |= FlagFieldMissing;
}
