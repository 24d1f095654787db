#pragma once

#include "tags/id666.h"

namespace quillory {

// The fields of the 256-byte header. Titles, dumper and comments sit alike in both forms;
// the rest differs between the text and the binary form.
struct HeaderField {
  int offset;
  int length;
};

inline constexpr HeaderField kSongField{46, 32};      // 46
inline constexpr HeaderField kGameField{78, 32};      // 78
inline constexpr HeaderField kDumperField{110, 16};   // 110
inline constexpr HeaderField kCommentsField{126, 32}; // 126

// Text form.
inline constexpr HeaderField kTextDateField{158, 11};    // 158: month/day/year
inline constexpr HeaderField kTextSecondsField{169, 3};  // 169: song length, digits
inline constexpr HeaderField kTextFadeField{172, 5};     // 172: fade in ms, digits
inline constexpr HeaderField kTextArtistField{177, 32};  // 177
inline constexpr int kTextEmulatorOffset = 210;          // 210: one digit character

// Binary form.
inline constexpr int kBinaryDayOffset = 158;               // 158: 8 bits
inline constexpr int kBinaryMonthOffset = 159;             // 159: 8 bits
inline constexpr int kBinaryYearOffset = 160;              // 160: 16 bits
inline constexpr HeaderField kBinaryUnusedField{162, 4};   // 162: zero in a binary header
inline constexpr int kBinarySecondsOffset = 169;           // 169: 24 bits
inline constexpr int kBinaryFadeOffset = 172;              // 172: 32 bits
inline constexpr HeaderField kBinaryArtistField{176, 32};  // 176
inline constexpr int kBinaryEmulatorOffset = 209;          // 209: 8 bits

// Bytes 209 and 210 decide the form when the date and lengths are all empty.
inline constexpr int kFormProbeOffset = 209;  // 209: 1 in a binary header
inline constexpr int kFormProbeNext = 210;    // 210: 0 in a binary header

constexpr bool FitsHeader(HeaderField f) { return f.offset >= 0 && f.offset + f.length <= kHeaderSize; }
static_assert(kSongField.offset + kSongField.length == kGameField.offset);
static_assert(kGameField.offset + kGameField.length == kDumperField.offset);
static_assert(kDumperField.offset + kDumperField.length == kCommentsField.offset);
static_assert(kCommentsField.offset + kCommentsField.length == kTextDateField.offset);
static_assert(kTextDateField.offset + kTextDateField.length == kTextSecondsField.offset);
static_assert(kTextSecondsField.offset + kTextSecondsField.length == kTextFadeField.offset);
static_assert(kTextFadeField.offset + kTextFadeField.length == kTextArtistField.offset);
static_assert(kTextArtistField.offset + kTextArtistField.length == kFormProbeOffset);
static_assert(FitsHeader(kBinaryArtistField) && kBinaryEmulatorOffset < kHeaderSize);
static_assert(kTextEmulatorOffset < kHeaderSize);

// Limits of the decoded lengths.
inline constexpr uint32_t kMaxHeaderSeconds = 959;
inline constexpr uint32_t kMaxHeaderFadeMs = 59999;

}  // namespace quillory
