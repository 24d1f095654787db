#include "format/field_codes.h"

#include <cstdio>

#include "format/emulator_names.h"
#include "format/section.h"
#include "format/strings.h"
#include "system/path.h"

namespace quillory {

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
void EmitText(NameFormatter& f, FieldText text) {
  EmitField(f, !text(*f.tag).empty(), text(*f.texts).data(), nullptr);
}

void EmitDecimal(NameFormatter& f, uint32_t value) {
  if (f.digits > 1) {
    EmitField(f, IsNumberPresent(value), nullptr, kPaddedDecimalFormat, f.digits, static_cast<int>(value));
  } else {
    EmitField(f, IsNumberPresent(value), nullptr, kDecimalFormat, static_cast<int>(value));
  }
}

// The folder with its trailing separator, or the file name.
void RunPathCode(NameFormatter& f, bool fileName) {
  const char* path = f.tag->path;
  if (ExpandSection(f, IsTextPresent(path))) return;
  if (fileName) {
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
  const std::size_t row = kRowOfCode[static_cast<unsigned char>(code)];
  if (row == kNoField) return;
  const TagFieldInfo* field = &kTagFields[row];
  const SpcTag& t = *f.tag;
  switch (field->writing) {
    case FieldWriting::kFolder:
    case FieldWriting::kFileName:
      RunPathCode(f, field->writing == FieldWriting::kFileName);
      break;
    case FieldWriting::kText: EmitText(f, field->text); break;
    case FieldWriting::kDecimal: EmitDecimal(f, static_cast<uint32_t>(field->number(t))); break;
    case FieldWriting::kCopyright: {
      const auto year = static_cast<uint32_t>(field->number(t));
      EmitField(f, IsNumberPresent(year), nullptr, kCopyrightFormat, static_cast<int>(year));
      break;
    }
    case FieldWriting::kOstTrack: EmitTrack(f, IsOstTrackPresent(t), t.ostTrack >> 8, t.ostTrack & 0xFF); break;
    case FieldWriting::kDate:
      EmitField(f, IsDatePresent(t), f.texts->dateText, kDateFormat, t.dateYear, t.dateMonth, t.dateDay);
      break;
    case FieldWriting::kEmulator: {
      const bool present = IsEmulatorPresent(t);
      EmitField(f, present, present ? g_emulatorNames[t.emulator] : "", nullptr);
      break;
    }
    case FieldWriting::kFileTrack:
      EmitTrack(f, IsFileTrackPresent(t), t.fileTrackNumber, static_cast<unsigned char>(t.fileTrackLetter));
      break;
    case FieldWriting::kNone: break;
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

}  // namespace quillory
