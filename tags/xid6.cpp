#include "tags/xid6.h"

#include <cstring>

#include "tags/ascii.h"
#include "tags/byte_order.h"
#include "tags/id666.h"
#include "tags/tag_date.h"

namespace quillory {

namespace {

// An item: id at 0, type at 1, 16-bit word at 2, then data padded to 4 bytes (not for type 0).
inline constexpr int kItemIdOffset = 0;    // 0
inline constexpr int kItemTypeOffset = 1;  // 1
inline constexpr int kItemWordOffset = 2;  // 2
inline constexpr int kItemHeaderSize = 4;
inline constexpr int kIntegerSize = 4;
inline constexpr uint32_t kMaxTextLength = 256;  // including the NUL
static_assert(kMaxTextLength <= uint32_t(kTagTextSize));

enum ItemType : uint8_t { TypeWord = 0, TypeText = 1, TypeInteger = 4 };

enum ItemId : uint8_t {
  IdSong = 0x01,
  IdGame = 0x02,
  IdArtist = 0x03,
  IdDumper = 0x04,
  IdDate = 0x05,
  IdEmulator = 0x06,
  IdComments = 0x07,
  IdOstTitle = 0x10,
  IdOstDisc = 0x11,
  IdOstTrack = 0x12,
  IdPublisher = 0x13,
  IdCopyrightYear = 0x14,
  IdIntroLength = 0x30,
  IdLoopLength = 0x31,
  IdEndLength = 0x32,
  IdFadeLength = 0x33,
  IdMutedVoices = 0x34,
  IdLoopCount = 0x35,
  IdMixLevel = 0x36,
};

inline constexpr uint32_t kMaxPlayLength = 383999999;  // one tick short of 100 minutes
inline constexpr uint32_t kMaxFadeLength = 3839999;    // one tick short of 60 seconds
inline constexpr uint32_t kMinMixLevel = 0x8000;
inline constexpr uint32_t kMaxMixLevel = 0x80000;
inline constexpr int kMixWordShift = 12;
inline constexpr uint32_t kMaxEmulator = 7;
inline constexpr uint32_t kMaxOstDisc = 9;
inline constexpr uint32_t kMaxOstTrack = 99;
inline constexpr uint32_t kMaxLoopCount = 9;

struct Item {
  uint8_t id;
  uint8_t type;
  uint32_t word;
  const uint8_t* data;  // behind the header
  int64_t available;    // bytes of the chunk behind the header, may be 0 or less
};

uint32_t AtMost(uint32_t value, uint32_t limit) { return value > limit ? limit : value; }

uint32_t HoldMixLevel(uint32_t value) {
  if (value < kMinMixLevel) return kMinMixLevel;
  return AtMost(value, kMaxMixLevel);
}

uint16_t DecodeOstTrack(uint32_t word) {
  uint32_t number = word >> 8;
  if (number < 1 || number > kMaxOstTrack) return 0;
  return uint16_t(number << 8 | uint8_t(TrackLetterOf(uint8_t(word & 0xFF))));
}

void ApplyWord(SpcTag& tag, uint8_t id, uint32_t word) {
  switch (id) {
    case IdEmulator: tag.emulator = word <= kMaxEmulator ? int32_t(word) : 0; break;
    case IdOstDisc: tag.ostDisc = uint8_t(AtMost(word, kMaxOstDisc)); break;
    case IdOstTrack: tag.ostTrack = DecodeOstTrack(word); break;
    case IdCopyrightYear: tag.copyrightYear = uint16_t(word); break;
    case IdMutedVoices: tag.mutedVoices = uint8_t(word & 0xFF); break;
    case IdLoopCount: tag.loopCount = word == 0 ? 1 : AtMost(word, kMaxLoopCount); break;
    case IdMixLevel: tag.mixLevel = HoldMixLevel(word << kMixWordShift); break;
    default: break;
  }
}

char* TextField(SpcTag& tag, uint8_t id) {
  switch (id) {
    case IdSong: return tag.song;
    case IdGame: return tag.game;
    case IdArtist: return tag.artist;
    case IdDumper: return tag.dumper;
    case IdComments: return tag.comments;
    case IdOstTitle: return tag.ostTitle;
    case IdPublisher: return tag.publisher;
    default: return nullptr;
  }
}

uint32_t RoundedLength(uint32_t word) { return (word + 3) & ~uint32_t(3); }

// Copies what the chunk holds of the text; a text cut short by the chunk's end is
// zero-filled up to its NUL, so nothing of an earlier text shows through.
void ApplyText(char* field, const Item& item) {
  int64_t wanted = RoundedLength(item.word);
  int64_t copied = item.available < wanted ? item.available : wanted;
  if (copied < 0) copied = 0;
  std::memcpy(field, item.data, size_t(copied));
  int64_t last = int64_t(item.word) - 1;
  if (copied < last) std::memset(field + copied, 0, size_t(last - copied));
  field[last] = '\0';
}

void ApplyInteger(SpcTag& tag, uint8_t id, uint32_t value) {
  switch (id) {
    case IdDate: SetTagDate(tag, value >> 16, uint8_t(value >> 8), uint8_t(value)); break;
    case IdIntroLength: tag.introLength = AtMost(value, kMaxPlayLength); break;
    case IdLoopLength: tag.loopLength = AtMost(value, kMaxPlayLength); break;
    case IdEndLength: {
      int32_t end = int32_t(value);
      tag.endLength = end > int32_t(kMaxPlayLength) ? int32_t(kMaxPlayLength) : end;
      break;
    }
    case IdFadeLength: tag.fadeLength = AtMost(value, kMaxFadeLength); break;
    case IdMixLevel: tag.mixLevel = HoldMixLevel(value); break;
    default: break;
  }
}

void ApplyItem(SpcTag& tag, const Item& item) {
  if (item.type == TypeWord) {
    ApplyWord(tag, item.id, item.word);
  } else if (item.type == TypeText) {
    char* field = TextField(tag, item.id);
    if (field != nullptr && item.word >= 1 && item.word <= kMaxTextLength) ApplyText(field, item);
  } else if (item.type == TypeInteger) {
    // An integer that the chunk's end cuts is not read.
    if (item.word == kIntegerSize && item.available >= kIntegerSize) {
      ApplyInteger(tag, item.id, ReadLe32(item.data));
    }
  }
}

// The end part may not rewind past the start of the last loop pass.
void NormaliseEndLength(SpcTag& tag) {
  int64_t loop = tag.loopLength;
  int64_t end = tag.endLength;
  if (end >= -loop) return;
  tag.endLength = loop == 0 ? 0 : int32_t(end % loop);
}

}  // namespace

bool DecodeExtendedTag(SpcTag& tag, const uint8_t* data, int32_t length) {
  int64_t remaining = length;
  int64_t offset = 0;
  while (remaining > 0) {
    if (remaining < kItemHeaderSize) {
      remaining -= kItemHeaderSize;  // a header cut by the chunk's end is not read
      break;
    }
    const uint8_t* header = data + offset;
    Item item{header[kItemIdOffset], header[kItemTypeOffset], ReadLe16(header + kItemWordOffset),
              header + kItemHeaderSize, remaining - kItemHeaderSize};
    ApplyItem(tag, item);
    remaining -= kItemHeaderSize;
    offset += kItemHeaderSize;
    if (item.type != TypeWord) {
      remaining -= RoundedLength(item.word);
      offset += RoundedLength(item.word);
    }
  }
  NormaliseEndLength(tag);
  return remaining == 0;
}

}  // namespace quillory
