/*
 * Turns the 256-byte header of an SPC file into the tag record. Its text and binary forms place
 * artist, date, lengths and emulator differently, so the form is settled first and picks one of
 * two decoders. Both return raw seconds and milliseconds, which shared code then caps and converts
 * to ticks. The file name is parsed last, from `tag.path`, which must be filled before the call.
 */
#include "tags/id666.h"

#include <cstring>

#include "tags/ascii.h"
#include "tags/byte_order.h"
#include "tags/file_name_track.h"
#include "tags/id666_layout.h"
#include "tags/tag_date.h"

namespace quillory {

namespace {

// Strictly less, because CopyField writes a NUL at index `field.length`.
static_assert(kSongField.length < kTagTextSize && kTextArtistField.length < kTagTextSize);
static_assert(kTextDateField.length < kDateTextSize);

// Copies a field byte for byte; the text ends at its first NUL or behind the field.
void CopyField(char* text, const uint8_t* header, HeaderField field) {
  std::memcpy(text, header + field.offset, size_t(field.length));
  text[field.length] = '\0';
}

bool AllZero(const uint8_t* bytes, int length) {
  for (int i = 0; i < length; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// No field names the form; it shows in what the date and length fields hold.
bool IsBinaryForm(const uint8_t* header) {
  int seconds = ScanDigitField(header + kTextSecondsField.offset, kTextSecondsField.length);
  int fade = ScanDigitField(header + kTextFadeField.offset, kTextFadeField.length);
  int date = ScanDigitField(header + kTextDateField.offset, kTextDateField.length);
  if (seconds == 0 && fade == 0 && date == 0) {
    return header[kFormProbeOffset] == 1 && header[kFormProbeNext] == 0;
  }
  // Binary 180 seconds is B4 00 00 and scans as -1, so the form is binary; 52 seconds is 34 00 00,
  // the digit 4 and a NUL, and leaves the choice to the other fields.
  if (seconds < 0 || fade < 0) return true;
  if (date >= 0) return false;
  return AllZero(header + kBinaryUnusedField.offset, kBinaryUnusedField.length);
}

// The leading digits of a field, read from that field alone.
uint32_t LeadingNumber(const uint8_t* header, HeaderField field) {
  // The longest field read here has five digits, so the value stays within 99999.
  uint32_t value = 0;
  for (int i = 0; i < field.length && IsAsciiDigit(header[field.offset + i]); ++i) {
    value = value * 10 + uint32_t(header[field.offset + i] - '0');
  }
  return value;
}

struct HeaderLengths {
  uint32_t seconds;
  uint32_t milliseconds;
};

HeaderLengths DecodeTextForm(SpcTag& tag, const uint8_t* header) {
  CopyField(tag.artist, header, kTextArtistField);
  uint8_t emulator = header[kTextEmulatorOffset];
  tag.emulator = IsAsciiDigit(emulator) ? emulator - '0' : 0;
  CopyField(tag.dateText, header, kTextDateField);
  // Reads the `dateText` just copied and clears it once the date is valid; otherwise the text
  // stays and the numbers keep the zeros set by the caller.
  ApplyTextDate(tag);
  return {LeadingNumber(header, kTextSecondsField), LeadingNumber(header, kTextFadeField)};
}

HeaderLengths DecodeBinaryForm(SpcTag& tag, const uint8_t* header) {
  CopyField(tag.artist, header, kBinaryArtistField);
  tag.emulator = header[kBinaryEmulatorOffset];
  tag.dateText[0] = '\0';
  SetTagDate(tag, ReadLe16(header + kBinaryYearOffset), header[kBinaryMonthOffset],
             header[kBinaryDayOffset]);
  return {ReadLe24(header + kBinarySecondsOffset), ReadLe32(header + kBinaryFadeOffset)};
}

uint32_t AtMost(uint32_t value, uint32_t limit) { return value > limit ? limit : value; }

}  // namespace

int ScanDigitField(const uint8_t* field, int length) {
  int walked = 0;
  while (walked < length && (IsAsciiDigit(field[walked]) || field[walked] == '/')) ++walked;
  if (walked == length || field[walked] == '\0') return walked;
  return -1;
}

void DecodeId666Header(SpcTag& tag, const uint8_t* header) {
  CopyField(tag.song, header, kSongField);
  CopyField(tag.game, header, kGameField);
  CopyField(tag.dumper, header, kDumperField);
  CopyField(tag.comments, header, kCommentsField);
  tag.mixLevel = 0;
  tag.mutedVoices = 0;
  tag.dateDay = 0;
  tag.dateMonth = 0;
  tag.dateYear = 0;
  tag.binaryHeader = IsBinaryForm(header) ? 1 : 0;
  HeaderLengths lengths = tag.binaryHeader ? DecodeBinaryForm(tag, header) : DecodeTextForm(tag, header);
  // Capping comes before the multiplication: 959 * 64000 is 61376000, whereas an uncapped 24-bit
  // count of seconds could overflow 32 bits.
  tag.introLength = AtMost(lengths.seconds, kMaxHeaderSeconds) * kTicksPerSecond;
  tag.fadeLength = AtMost(lengths.milliseconds, kMaxHeaderFadeMs) * kTicksPerMillisecond;
  // A header without seconds loses its fade as well; an extended tag decoded later can still set
  // either.
  if (tag.introLength == 0) tag.fadeLength = 0;
  ParseFileNameTrack(tag);
}

}  // namespace quillory
