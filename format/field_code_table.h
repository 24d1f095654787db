#pragma once

#include <array>
#include <cstddef>

// One field code as people read it: its letter, the dialog's legend for it, and its help.
struct FieldCodeInfo {
  char letter;         // as shown: '0'..'9', 'A'..'F' (either case is read)
  const char* label;   // the dialog's legend ("%2 - Song"); null where the legend has none
  const char* name;    // what the field holds, as the manual page lists it
  const char* detail;  // what `help format` adds behind the name; "" for nothing
};

// Every field code, in the order of their letters. The format engine, `help format`, and
// the tests of the dialog's legend and of the manual page all read this one table.
inline constexpr FieldCodeInfo kFieldCodes[] = {
    {'0', nullptr, "folder of the file", ", with its closing separator"},
    {'1', nullptr, "current file name, with its extension", ""},
    {'2', "Song", "song", ""},
    {'3', "Game", "game", ""},
    {'4', "Artist", "artist", ""},
    {'5', "Publisher", "publisher", ""},
    {'6', "Copyright", "copyright year", ""},
    {'7', "OST Title", "soundtrack title", ""},
    {'8', "Disc", "disc (extended tag)", ""},
    {'9', "Track", "track (extended tag)", ", two digits and a letter"},
    {'A', "Dumper", "dumper", ""},
    {'B', "Date Dumped", "date dumped", " (year.month.day, or the date's text)"},
    {'C', "Emulator Used", "emulator used", ""},
    {'D', "Comments", "comments", ""},
    {'E', "Disc from file name", "disc from the file name", ""},
    {'F', "Track from file name", "track from the file name", ", two digits and a letter"},
};

// Whether each byte is a field code once folded by setting its bit 5, as the engine reads
// codes (upper case letters fold to lower case, digits stay): made from the table once.
inline constexpr std::array<bool, 256> kIsFieldCodeByte = [] {
  std::array<bool, 256> is{};
  for (int byte = 0; byte < 256; ++byte) {
    for (const FieldCodeInfo& code : kFieldCodes) {
      if ((byte | 0x20) == (code.letter | 0x20)) is[byte] = true;
    }
  }
  return is;
}();
