#include "system/posix/code_page_survey.h"

#include <cerrno>
#include <string>

namespace quillory {

namespace {

constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);

enum class Decoded { Whole, Incomplete, Invalid };

// `bytes` decoded on their own, from the initial state and back to it.
Decoded DecodeAlone(iconv_t toUtf8, const std::string& bytes, std::string& utf8) {
  iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
  char buffer[64];
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  bool failed = iconv(toUtf8, &in, &inLeft, &out, &outLeft) == kIconvFailed;
  int error = errno;
  if (failed) return error == EINVAL ? Decoded::Incomplete : Decoded::Invalid;
  iconv(toUtf8, nullptr, nullptr, &out, &outLeft);
  utf8.assign(buffer, out - buffer);
  return Decoded::Whole;
}

bool HoldsAsciiOrNul(const std::string& utf8) {
  for (unsigned char byte : utf8) {
    if (byte < 0x80) return true;
  }
  return false;
}

// A character of the code page is safe when it stands for something that is not ASCII:
// the replacement of unsafe characters runs on the code page's bytes, so a '/' or a NUL
// that only appears in UTF-8 would pass it. An ASCII byte may only stand for itself (or,
// like the yen sign of Japanese tables, for a sign outside ASCII); one that fails alone or
// stands for nothing shifts a state, and then no byte means what it seems to.
bool IsSafeCharacter(iconv_t toUtf8, const std::string& bytes) {
  std::string utf8;
  Decoded decoded = DecodeAlone(toUtf8, bytes, utf8);
  bool ascii = static_cast<unsigned char>(bytes[0]) < 0x80;
  if (decoded != Decoded::Whole) return !ascii;
  if (utf8.empty()) return false;
  return (ascii && utf8 == bytes) || !HoldsAsciiOrNul(utf8);
}

}  // namespace

// Every byte alone, and every pair behind a byte that begins a longer character.
bool SurveyCodePage(iconv_t toUtf8, DoubleByteCharacters& pairs, std::bitset<0x100>& undefined) {
  pairs.reset();
  undefined.reset();
  bool multiByte = false;
  for (int first = 0; first < 0x100; ++first) {
    std::string bytes(1, static_cast<char>(first));
    if (!IsSafeCharacter(toUtf8, bytes)) return false;
    std::string utf8;
    if (first < 0x80) continue;
    Decoded alone = DecodeAlone(toUtf8, bytes, utf8);
    // U+0080 to U+009F are C2 80 to C2 9F.
    bool control = utf8.size() == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
                   static_cast<unsigned char>(utf8[1]) < 0xA0;
    if (alone != Decoded::Whole || control) undefined.set(first);
    if (alone != Decoded::Incomplete) continue;
    multiByte = true;
    for (int second = 0; second < 0x100; ++second) {
      std::string pair = bytes + static_cast<char>(second);
      if (!IsSafeCharacter(toUtf8, pair)) return false;
      if (DecodeAlone(toUtf8, pair, utf8) == Decoded::Whole) pairs.set(first << 8 | second);
    }
  }
  // Only a code page of single bytes is walked byte by byte: in one of longer characters
  // (UTF-8's reach three and four bytes) a byte alone tells nothing.
  if (multiByte) undefined.reset();
  return true;
}

}  // namespace quillory
