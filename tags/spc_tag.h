#pragma once

#include <cstdint>

namespace quillory {

// What a file was recognised as. Only SourceSpc and SourceSpcExtended get new names.
enum TagSource : int32_t {
  SourceUnknown = -1,
  SourceUnreadable = 0,
  SourceSpc = 1,
  SourceSpcExtended = 2,
  SourceSaveState = 3,
};

inline constexpr int kTagTextSize = 256;
inline constexpr int kDateTextSize = 12;
inline constexpr int kPathSize = 256;

// The tag record of one dropped file, and the node of the file list through `next`.
// One fixed-size block: every text is inline, 8-bit, NUL-terminated. Lengths are in
// ticks of 1/64000 second. `SpcTag tag{}` is a new record, cleared whole.
struct SpcTag {
  uint8_t binaryHeader;
  TagSource source;
  SpcTag* next;
  uint16_t ostTrack;        // high byte number 1..99, low byte letter 'a'..'z' or 0
  char fileTrackLetter;     // 'a'..'z' or 0
  uint8_t fileTrackNumber;  // 0..99
  uint8_t ostDisc;          // 0..9
  uint8_t fileDisc;         // 0..99
  uint16_t copyrightYear;
  uint8_t dateDay;
  uint8_t dateMonth;
  uint16_t dateYear;
  int32_t emulator;
  uint8_t mutedVoices;
  uint32_t mixLevel;
  uint32_t introLength;
  uint32_t loopLength;
  uint32_t loopCount;
  int32_t endLength;
  uint32_t fadeLength;
  char song[kTagTextSize];
  char game[kTagTextSize];
  char artist[kTagTextSize];
  char dumper[kTagTextSize];
  char comments[kTagTextSize];
  char ostTitle[kTagTextSize];
  char publisher[kTagTextSize];
  char dateText[kDateTextSize];
  char path[kPathSize];
};

inline constexpr uint32_t kTicksPerSecond = 64000;
inline constexpr uint32_t kTicksPerMillisecond = 64;

// Presence rules: whether a field counts as given. The format engine asks these.
inline bool IsTextPresent(const char* text) { return text[0] != '\0'; }
inline bool IsNumberPresent(uint32_t value) { return value != 0; }
inline bool IsOstTrackPresent(const SpcTag& tag) { return tag.ostTrack != 0; }
inline bool IsFileTrackPresent(const SpcTag& tag) {
  return tag.fileTrackLetter != 0 || tag.fileTrackNumber != 0;
}
inline bool IsDatePresent(const SpcTag& tag) {
  return tag.dateDay != 0 || tag.dateMonth != 0 || tag.dateYear != 0;
}
inline bool IsEmulatorPresent(const SpcTag& tag) { return tag.emulator >= 0 && tag.emulator <= 6; }

}  // namespace quillory
