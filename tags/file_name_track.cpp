#include <cstddef>
#include <cstring>

#include "tags/ascii.h"
#include "system/path.h"
#include "tags/file_name_track.h"

namespace quillory {

namespace {

// Letter, two digits, '-', disc digit and '-' stand in front of the '.' at most.
inline constexpr ptrdiff_t kMinCharsBeforeDot = 6;
inline constexpr int kLeadingNumberLimit = 1000;

bool IsDigit(char c) { return IsAsciiDigit(uint8_t(c)); }

// Position of the last `c` among the first `length` characters, or -1.
ptrdiff_t FindLast(const char* text, size_t length, char c) {
  for (size_t i = length; i > 0; --i) {
    if (text[i - 1] == c) return ptrdiff_t(i - 1);
  }
  return -1;
}

// Game-1-05a.spc: disc, track and letter in front of the extension.
bool ParseTailForm(SpcTag& tag, const char* path, ptrdiff_t dot) {
  ptrdiff_t at = dot - 1;
  char letter = TrackLetterOf(uint8_t(path[at]));
  if (letter != 0) --at;
  int number = 0;
  for (int scale = 1; scale <= 10 && IsDigit(path[at]); scale *= 10, --at) {
    number += scale * (path[at] - '0');
  }
  if (number == 0 || path[at] != '-') return false;
  bool hasDisc = path[at - 1] >= '1' && path[at - 1] <= '9' && path[at - 2] == '-';
  tag.fileDisc = hasDisc ? uint8_t(path[at - 1] - '0') : 0;
  tag.fileTrackNumber = uint8_t(number);
  tag.fileTrackLetter = letter;
  return true;
}

// 105 - Title.spc: disc and track as one number at the start of the name.
void ParseLeadingForm(SpcTag& tag, const char* name, const char* end) {
  int number = 0;
  const char* at = name;
  while (at < end && number < kLeadingNumberLimit && IsDigit(*at)) number = number * 10 + (*at++ - '0');
  if (number == 0 || at == end || (*at != ' ' && *at != '-')) return;
  tag.fileDisc = uint8_t(number / 100);
  tag.fileTrackNumber = uint8_t(number % 100);
}

}  // namespace

void ParseFileNameTrack(SpcTag& tag) {
  tag.fileDisc = 0;
  tag.fileTrackLetter = 0;
  tag.fileTrackNumber = 0;
  const char* path = tag.path;
  const void* nul = std::memchr(path, '\0', sizeof tag.path);
  size_t length = nul ? size_t(static_cast<const char*>(nul) - path) : sizeof tag.path;
  ptrdiff_t dot = FindLast(path, length, '.');
  if (dot < kMinCharsBeforeDot) return;
  if (ParseTailForm(tag, path, dot)) return;
  const char* name = nul != nullptr ? AfterLastSeparator(path) : path + FindLast(path, length, kFolderSeparator) + 1;
  ParseLeadingForm(tag, name, path + length);
}

}  // namespace quillory
