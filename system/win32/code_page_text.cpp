/*
 * Converts between bytes in a Windows code page and UTF-32 text, going through UTF-16 because the
 * system's conversion calls work on that. OpenCodePageText settles the code page once, and the
 * object it returns then refuses a whole string when one part of it has no exact counterpart. The
 * case and letter functions stand apart: they ask the system about single UTF-16 units and use no
 * code page.
 */
#include "system/code_page_text.h"

#include <windows.h>

#include <cctype>

#include "system/win32/code_page_codec.h"

namespace quillory {

namespace {

// Joins surrogate pairs: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
// without its partner passes through as a point of its own.
std::u32string PointsOf(const std::wstring& wide) {
  std::u32string points;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t unit = wide[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (wide[++i] - 0xDC00);
    }
    points += unit;
  }
  return points;
}

// The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D and whose
// lower ten bits 0x200 give DE00.
std::wstring WideOf(std::u32string_view points) {
  std::wstring wide;
  for (char32_t point : points) {
    if (point >= 0x10000) {
      wide += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(point);
    }
  }
  return wide;
}

class WindowsCodePageText : public CodePageText {
 public:
  explicit WindowsCodePageText(UINT codePage) : codePage_(codePage) {}

  bool Decode(std::string_view bytes, std::u32string& points) override {
    points.clear();
    // The system call fails on a length of zero, so empty input is answered here.
    if (bytes.empty()) return true;
    int size = static_cast<int>(bytes.size());
    int wide = MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (wide <= 0) return false;
    std::wstring text(wide, L'\0');
    MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), wide);
    points = PointsOf(text);
    // The system gives a byte a code page leaves undefined (0x81 in 1252) the C1 control of
    // its value: no character of the code page.
    if (codePage_ == CP_UTF8) return true;
    for (char32_t point : points) {
      if (point >= 0x80 && point <= 0x9F) return false;
    }
    return true;
  }

  // No best fit: a character the code page lacks fails instead of becoming a look-alike.
  bool Encode(std::u32string_view points, std::string& bytes) override {
    bytes.clear();
    std::wstring wide = WideOf(points);
    if (wide.empty()) return true;
    bool utf8 = codePage_ == CP_UTF8;
    DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    int size = static_cast<int>(wide.size());
    // The sizing call already reports a character the code page lacks. For UTF-8 the system
    // demands a null last argument, and a lone surrogate fails through WC_ERR_INVALID_CHARS
    // instead.
    int length = WideCharToMultiByte(codePage_, flags, wide.data(), size, nullptr, 0, nullptr,
                                     utf8 ? nullptr : &usedDefault);
    if (length <= 0 || usedDefault) return false;
    bytes.assign(length, '\0');
    WideCharToMultiByte(codePage_, flags, wide.data(), size, bytes.data(), length, nullptr,
                        utf8 ? nullptr : &usedDefault);
    return !usedDefault;
  }

 private:
  UINT codePage_;
};

// Maps one UTF-16 unit, so points from 0x10000 up come back unchanged, as does a point whose
// mapping fails. The invariant locale keeps the result independent of the user's settings.
char32_t MapCase(char32_t point, DWORD how) {
  if (point >= 0x10000) return point;
  wchar_t in = static_cast<wchar_t>(point);
  wchar_t out = in;
  if (LCMapStringW(LOCALE_INVARIANT, how, &in, 1, &out, 1) != 1) return point;
  return out;
}

}  // namespace

// The names --encoding takes, as the command line's codec reads them; the ANSI code page
// for none.
std::unique_ptr<CodePageText> OpenCodePageText(const std::string& codePage) {
  UINT number = codePage.empty() ? GetACP() : CodePageNumber(codePage);
  // A known number may still belong to a code page that is not installed on this system.
  if (number == 0 || !IsValidCodePage(number)) return nullptr;
  return std::make_unique<WindowsCodePageText>(number);
}

char32_t UpperCaseOf(char32_t point) {
  if (point < 0x80) return point >= 'a' && point <= 'z' ? point - 0x20 : point;
  return MapCase(point, LCMAP_UPPERCASE);
}

char32_t LowerCaseOf(char32_t point) {
  if (point < 0x80) return point >= 'A' && point <= 'Z' ? point + 0x20 : point;
  return MapCase(point, LCMAP_LOWERCASE);
}

bool IsLetterOrDigit(char32_t point) {
  if (point >= 0x10000) return false;
  wchar_t in = static_cast<wchar_t>(point);
  WORD type = 0;
  return GetStringTypeW(CT_CTYPE1, &in, 1, &type) && (type & (C1_ALPHA | C1_DIGIT)) != 0;
}

}  // namespace quillory
