#include "system/code_page_text.h"

#include <iconv.h>
#include <cerrno>
#include <locale.h>
#include <wctype.h>

#include <array>
#include <mutex>
#include <vector>

#include "system/posix/code_page_codec.h"
#include "system/utf8.h"

namespace quillory {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);

// Strict: any byte that does not convert fails the whole text.
bool ConvertWhole(iconv_t handle, std::string_view text, std::string& out) {
  out.clear();
  // Back to the initial state, or a text that failed halfway would leave its shift state to this
  // one.
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[512];
  while (inLeft > 0) {
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    bool failed = iconv(handle, &in, &inLeft, &to, &toLeft) == kIconvFailed;
    int error = errno;
    out.append(buffer, to - buffer);
    // E2BIG only means that the 512 bytes of `buffer` are full: they have been appended, and the
    // next round goes on from where `in` stopped. On any other error `out` keeps what was
    // converted so far.
    if (failed && error != E2BIG) return false;
  }
  char* to = buffer;
  std::size_t toLeft = sizeof buffer;
  // Writes the bytes that bring a code page with shift states back to its initial state, if it
  // needs them.
  iconv(handle, nullptr, nullptr, &to, &toLeft);
  out.append(buffer, to - buffer);
  return true;
}

// Each thread's place among the converters of every pool: taken at the thread's first
// conversion and given back when it ends, so that a program's threads keep small numbers.
class ThreadSlot {
 public:
  ThreadSlot() {
    std::lock_guard<std::mutex> lock(Mutex());
    if (!Free().empty()) {
      index_ = Free().back();
      Free().pop_back();
    } else {
      index_ = Next()++;
    }
  }
  ~ThreadSlot() {
    std::lock_guard<std::mutex> lock(Mutex());
    Free().push_back(index_);
  }
  std::size_t Index() const { return index_; }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<std::size_t>& Free() {
    static std::vector<std::size_t> free;
    return free;
  }
  static std::size_t& Next() {
    static std::size_t next = 0;
    return next;
  }
  std::size_t index_;
};

std::size_t ThisThreadSlot() {
  thread_local ThreadSlot slot;
  return slot.Index();
}

// Converters of one direction, each used by one thread at a time: a thread converts with
// the one in its own slot, opened at its first text, so that threads converting side by
// side never wait for each other (a lock taken for every text made them). The threads
// beyond the slots share what they give back.
class ConverterPool {
 public:
  ConverterPool(const char* to, const char* from) : to_(to), from_(from) {
    slots_.fill(kNoConverter);
    iconv_t first = OpenConverter(to_.c_str(), from_.c_str());
    if (first != kNoConverter) free_.push_back(first);
  }
  ~ConverterPool() {
    for (iconv_t converter : free_) iconv_close(converter);
    for (iconv_t converter : slots_) {
      if (converter != kNoConverter) iconv_close(converter);
    }
  }
  ConverterPool(const ConverterPool&) = delete;
  ConverterPool& operator=(const ConverterPool&) = delete;
  bool IsOpen() const { return !free_.empty(); }

  bool ConvertWhole(std::string_view text, std::string& out) {
    std::size_t slot = ThisThreadSlot();
    if (slot < slots_.size()) {
      if (slots_[slot] == kNoConverter) slots_[slot] = OpenConverter(to_.c_str(), from_.c_str());
      return slots_[slot] != kNoConverter && quillory::ConvertWhole(slots_[slot], text, out);
    }
    iconv_t converter = Take();
    if (converter == kNoConverter) return false;
    bool whole = quillory::ConvertWhole(converter, text, out);
    Give(converter);
    return whole;
  }

 private:
  iconv_t Take() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!free_.empty()) {
        iconv_t converter = free_.back();
        free_.pop_back();
        return converter;
      }
    }
    return OpenConverter(to_.c_str(), from_.c_str());
  }
  void Give(iconv_t converter) {
    std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(converter);
  }

  std::string to_;
  std::string from_;
  std::array<iconv_t, 64> slots_;  // each written by its own thread alone
  std::mutex mutex_;
  std::vector<iconv_t> free_;  // under mutex_
};

class IconvCodePageText : public CodePageText {
 public:
  explicit IconvCodePageText(const char* codePage) : toUtf8_("UTF-8", codePage), fromUtf8_(codePage, "UTF-8") {
    asciiIsItself_ = IsOpen() && AsciiStandsForItself();
  }
  bool IsOpen() const { return toUtf8_.IsOpen() && fromUtf8_.IsOpen(); }

  bool Decode(std::string_view bytes, std::u32string& points) override {
    if (asciiIsItself_ && IsAscii(bytes)) {
      points.assign(bytes.begin(), bytes.end());
      return true;
    }
    std::string utf8;
    if (!toUtf8_.ConvertWhole(bytes, utf8)) return false;
    points.clear();
    auto* text = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
      std::size_t length = Utf8CharLength(text + i, utf8.size() - i);
      if (length == 0) return false;
      points += DecodeUtf8(text + i, length);
      i += length;
    }
    return true;
  }

  bool Encode(std::u32string_view points, std::string& bytes) override {
    std::string utf8;
    for (char32_t point : points) AppendUtf8(point, utf8);
    return fromUtf8_.ConvertWhole(utf8, bytes);
  }

 private:
  static bool IsAscii(std::string_view bytes) {
    for (char byte : bytes) {
      if (static_cast<unsigned char>(byte) >= 0x80) return false;
    }
    return true;
  }

  // Whether every ASCII byte is its own character, alone and beside others: so in most code
  // pages, not in Shift_JIS as iconv has it (0x5C a yen sign) nor in those with a shift
  // state (ESC alone is no text; "+-" in UTF-7 and "~~" in HZ stand for one character).
  bool AsciiStandsForItself() {
    std::string utf8;
    for (int byte = 0; byte < 0x80; ++byte) {
      const char alone = static_cast<char>(byte);
      if (!toUtf8_.ConvertWhole({&alone, 1}, utf8) || utf8 != std::string_view(&alone, 1)) return false;
    }
    for (std::string_view shifts : {"+-", "~~", "~{", "\x1B(B", "\x0E\x0F"}) {
      if (!toUtf8_.ConvertWhole(shifts, utf8) || utf8 != shifts) return false;
    }
    return true;
  }

  ConverterPool toUtf8_;
  ConverterPool fromUtf8_;
  bool asciiIsItself_ = false;  // ASCII texts need no converter
};

// The letters' cases of all of Unicode, whatever the program's own locale says.
locale_t UnicodeLocale() {
  // Made once and kept for the life of the program. A null result is kept too, and then points
  // from 0x80 up have no other case and count as neither letter nor digit.
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::unique_ptr<CodePageText> OpenCodePageText(const std::string& codePage) {
  auto text = std::make_unique<IconvCodePageText>(codePage.empty() ? kDefaultCodePage : codePage.c_str());
  if (!text->IsOpen()) return nullptr;
  return text;
}

char32_t UpperCaseOf(char32_t point) {
  if (point < 0x80) return point >= 'a' && point <= 'z' ? point - 0x20 : point;
  locale_t locale = UnicodeLocale();
  return locale == static_cast<locale_t>(0) ? point : static_cast<char32_t>(towupper_l(point, locale));
}

char32_t LowerCaseOf(char32_t point) {
  if (point < 0x80) return point >= 'A' && point <= 'Z' ? point + 0x20 : point;
  locale_t locale = UnicodeLocale();
  return locale == static_cast<locale_t>(0) ? point : static_cast<char32_t>(towlower_l(point, locale));
}

bool IsLetterOrDigit(char32_t point) {
  if (point < 0x80) {
    return (point >= '0' && point <= '9') || (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z');
  }
  locale_t locale = UnicodeLocale();
  return locale != static_cast<locale_t>(0) && iswalnum_l(point, locale) != 0;
}

}  // namespace quillory
