#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tags/spc_tag.h"

namespace quillory {

// The one table of a tag record's fields: the format engine's codes, `tags` (its table and
// its JSON keys), `help format` and the dialog's legend all read it. A new field is a row
// here (with its decoding in tags/); a code of a new kind adds its FieldWriting.

// How a field code writes its field.
enum class FieldWriting {
  kNone,       // no code writes it
  kFolder,     // the path up to its last separator, with it
  kFileName,   // the path behind its last separator
  kText,       // the row's text
  kDecimal,    // the row's number
  kCopyright,  // the row's number behind the copyright sign
  kOstTrack,   // the extended tag's track: number and letter
  kDate,       // year.month.day, or the date's text
  kEmulator,   // the emulator's name
  kFileTrack,  // the track taken from the file name: number and letter
};

// Which records hold a field.
enum class FieldHeld {
  kAlways,         // every record
  kTagged,         // an SPC file's, with or without an extended tag, or a save state's
  kTaggedNotState, // an SPC file's: a save state's name is not a track's
};

using FieldText = std::string_view (*)(const SpcTag& tag);
using FieldNumber = int64_t (*)(const SpcTag& tag);

// A record's text, as its bytes up to the NUL (never beyond its buffer); .data() is the
// NUL-terminated text itself.
template <auto kMember>
std::string_view TextOf(const SpcTag& tag) {
  const auto& buffer = tag.*kMember;
  return std::string_view(buffer, strnlen(buffer, sizeof buffer));
}

template <auto kMember>
constexpr int64_t NumberOf(const SpcTag& tag) {
  return static_cast<int64_t>(tag.*kMember);
}

// One field, or one field code. The code's legend and help stand on the first row of its
// code; a code that writes several fields (%B, %F) has a row for each, `name` null on the
// others; a code that is no one field of the record (%0, %1) has no key.
struct TagFieldInfo {
  const char* key;     // the name `tags` shows and its JSON key; null: none
  char letter = 0;     // its code as shown: '0'..'9', 'A'..'F' (either case is read); 0: none
  const char* label = nullptr;   // the dialog's legend ("%2 - Song"); null where the legend has none
  const char* name = nullptr;    // what the code writes, as the manual page lists it
  const char* detail = "";       // what `help format` adds behind the name
  FieldWriting writing = FieldWriting::kNone;
  FieldText text = nullptr;      // a text field's reading
  FieldNumber number = nullptr;  // a number field's reading
  FieldHeld held = FieldHeld::kTagged;
};

// In the order `tags` shows the fields.
inline constexpr TagFieldInfo kTagFields[] = {
    {.key = "path", .text = TextOf<&SpcTag::path>, .held = FieldHeld::kAlways},
    {.key = nullptr, .letter = '0', .name = "folder of the file", .detail = ", with its closing separator",
     .writing = FieldWriting::kFolder},
    {.key = nullptr, .letter = '1', .name = "current file name, with its extension", .writing = FieldWriting::kFileName},
    {.key = "source", .number = NumberOf<&SpcTag::source>, .held = FieldHeld::kAlways},
    {.key = "song", .letter = '2', .label = "Song", .name = "song", .writing = FieldWriting::kText,
     .text = TextOf<&SpcTag::song>},
    {.key = "game", .letter = '3', .label = "Game", .name = "game", .writing = FieldWriting::kText,
     .text = TextOf<&SpcTag::game>},
    {.key = "artist", .letter = '4', .label = "Artist", .name = "artist", .writing = FieldWriting::kText,
     .text = TextOf<&SpcTag::artist>},
    {.key = "dumper", .letter = 'A', .label = "Dumper", .name = "dumper", .writing = FieldWriting::kText,
     .text = TextOf<&SpcTag::dumper>},
    {.key = "comments", .letter = 'D', .label = "Comments", .name = "comments", .writing = FieldWriting::kText,
     .text = TextOf<&SpcTag::comments>},
    {.key = "ostTitle", .letter = '7', .label = "OST Title", .name = "soundtrack title",
     .writing = FieldWriting::kText, .text = TextOf<&SpcTag::ostTitle>},
    {.key = "publisher", .letter = '5', .label = "Publisher", .name = "publisher", .writing = FieldWriting::kText,
     .text = TextOf<&SpcTag::publisher>},
    {.key = "dateText", .letter = 'B', .label = "Date Dumped", .name = "date dumped",
     .detail = " (year.month.day, or the date's text)", .writing = FieldWriting::kDate,
     .text = TextOf<&SpcTag::dateText>},
    {.key = "binaryHeader", .number = NumberOf<&SpcTag::binaryHeader>},
    {.key = "dateYear", .letter = 'B', .number = NumberOf<&SpcTag::dateYear>},
    {.key = "dateMonth", .letter = 'B', .number = NumberOf<&SpcTag::dateMonth>},
    {.key = "dateDay", .letter = 'B', .number = NumberOf<&SpcTag::dateDay>},
    {.key = "emulator", .letter = 'C', .label = "Emulator Used", .name = "emulator used",
     .writing = FieldWriting::kEmulator, .number = NumberOf<&SpcTag::emulator>},
    {.key = "ostDisc", .letter = '8', .label = "Disc", .name = "disc (extended tag)",
     .writing = FieldWriting::kDecimal, .number = NumberOf<&SpcTag::ostDisc>},
    {.key = "ostTrack", .letter = '9', .label = "Track", .name = "track (extended tag)",
     .detail = ", two digits and a letter", .writing = FieldWriting::kOstTrack, .number = NumberOf<&SpcTag::ostTrack>},
    {.key = "fileDisc", .letter = 'E', .label = "Disc from file name", .name = "disc from the file name",
     .writing = FieldWriting::kDecimal, .number = NumberOf<&SpcTag::fileDisc>, .held = FieldHeld::kTaggedNotState},
    {.key = "fileTrackNumber", .letter = 'F', .label = "Track from file name", .name = "track from the file name",
     .detail = ", two digits and a letter", .writing = FieldWriting::kFileTrack,
     .number = NumberOf<&SpcTag::fileTrackNumber>, .held = FieldHeld::kTaggedNotState},
    {.key = "fileTrackLetter", .letter = 'F',
     .number = [](const SpcTag& tag) -> int64_t { return static_cast<unsigned char>(tag.fileTrackLetter); },
     .held = FieldHeld::kTaggedNotState},
    {.key = "copyrightYear", .letter = '6', .label = "Copyright", .name = "copyright year",
     .writing = FieldWriting::kCopyright, .number = NumberOf<&SpcTag::copyrightYear>},
    {.key = "mutedVoices", .number = NumberOf<&SpcTag::mutedVoices>},
    {.key = "mixLevel", .number = NumberOf<&SpcTag::mixLevel>},
    {.key = "introLength", .number = NumberOf<&SpcTag::introLength>},
    {.key = "loopLength", .number = NumberOf<&SpcTag::loopLength>},
    {.key = "loopCount", .number = NumberOf<&SpcTag::loopCount>},
    {.key = "endLength", .number = NumberOf<&SpcTag::endLength>},
    {.key = "fadeLength", .number = NumberOf<&SpcTag::fadeLength>},
};

constexpr char FoldedLetter(char letter) { return static_cast<char>(letter | 0x20); }

inline constexpr std::size_t kNoField = std::size(kTagFields);

// The row of each field code's first row, indexed by its folded letter (digits, then
// 'a'..'f'); kNoField for a byte that is no code: the engine's dispatch. Indexes, not
// pointers, so that every compiler takes it for a constant.
inline constexpr std::array<std::size_t, 256> kRowOfCode = [] {
  std::array<std::size_t, 256> row{};
  row.fill(kNoField);
  for (std::size_t i = 0; i < std::size(kTagFields); ++i) {
    const TagFieldInfo& field = kTagFields[i];
    if (field.letter != 0 && field.name != nullptr) row[static_cast<unsigned char>(FoldedLetter(field.letter))] = i;
  }
  return row;
}();

inline constexpr std::size_t kFieldCodeCount = [] {
  std::size_t count = 0;
  for (const TagFieldInfo& field : kTagFields) count += field.letter != 0 && field.name != nullptr;
  return count;
}();

// Every field code's first row, in the order of their letters, as `help format` lists them.
inline constexpr std::array<TagFieldInfo, kFieldCodeCount> kFieldCodes = [] {
  std::array<TagFieldInfo, kFieldCodeCount> codes{};
  std::size_t next = 0;
  for (std::size_t row : kRowOfCode) {
    if (row != kNoField) codes[next++] = kTagFields[row];
  }
  return codes;
}();

// Whether each byte is a field code once folded by setting its bit 5, as the engine reads
// codes (upper case letters fold to lower case, digits stay): made from the table once.
inline constexpr std::array<bool, 256> kIsFieldCodeByte = [] {
  std::array<bool, 256> is{};
  for (int byte = 0; byte < 256; ++byte) is[byte] = kRowOfCode[static_cast<unsigned char>(byte | 0x20)] != kNoField;
  return is;
}();

}  // namespace quillory
