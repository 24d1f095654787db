#include "system/win32/code_page_codec.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "system/hidden_characters.h"
#include "system/win32/system_names.h"

namespace quillory {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The number behind `prefix` in `name`, or 0.
unsigned NumberAfter(const std::string& name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  unsigned number = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > 100000) return 0;
    number = number * 10 + static_cast<unsigned>(name[i] - '0');
  }
  return number;
}

// The names iconv knows them by, for the code pages Windows converts.
constexpr std::pair<std::string_view, unsigned> kNamed[] = {
    {"SHIFT_JIS", 932}, {"SHIFT-JIS", 932}, {"SJIS", 932}, {"MS_KANJI", 932}, {"CSSHIFTJIS", 932},
    {"EUC-JP", 20932},  {"EUC-KR", 51949},  {"UHC", 949},  {"GBK", 936},      {"GB2312", 936},
    {"GB18030", 54936}, {"BIG5", 950},      {"BIG-5", 950}, {"KOI8-R", 20866}, {"KOI8-U", 21866},
    {"MACINTOSH", 10000}, {"MAC", 10000},   {"UTF-8", 65001}, {"UTF8", 65001}, {"UTF-7", 65000},
    {"US-ASCII", 20127}, {"ASCII", 20127},  {"LATIN1", 28591}, {"ISO-8859-1", 28591},
};

// Encodings of more than one byte for every character, which iconv knows and refuses as
// unsafe (plain ASCII names are not themselves in them); Windows converts none of them.
constexpr std::string_view kWideEncodings[] = {"UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UTF-32LE",
                                               "UTF-32BE", "UCS-2", "UCS-2LE", "UCS-2BE", "UCS-4"};

bool TakesNoFlags(UINT codePage) {
  return codePage == CP_UTF7 || codePage == CP_UTF8 || codePage == 54936 ||
         (codePage >= 50220 && codePage <= 50229) || codePage == 52936 || codePage == 42 ||
         (codePage >= 57002 && codePage <= 57011);
}

// Decoded alone; false where the bytes are no whole character of the code page.
bool Decode(UINT codePage, const char* bytes, int length, std::wstring& wide) {
  DWORD flags = codePage == CP_UTF7 ? 0 : MB_ERR_INVALID_CHARS;
  wchar_t buffer[8];
  int size = MultiByteToWideChar(codePage, flags, bytes, length, buffer, 8);
  if (size <= 0) return false;
  wide.assign(buffer, static_cast<std::size_t>(size));
  return true;
}

bool HoldsAsciiOrNul(const std::wstring& wide) {
  return std::any_of(wide.begin(), wide.end(), [](wchar_t c) { return c < 0x80; });
}

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

class CodePageCodec : public NameCodec {
 public:
  explicit CodePageCodec(UINT codePage) : codePage_(codePage) {}

  // As on every system: an ASCII byte stands for itself (or, as the yen sign of Japanese
  // tables, for a sign outside ASCII), and no byte from 0x80 up, alone or as the start of
  // a two-byte character, stands for ASCII, NUL or nothing. Also learns the characters.
  bool Survey() {
    // Only a code page of single bytes is told byte by byte: in one of longer characters
    // (UTF-8's reach four bytes) a byte alone tells nothing.
    CPINFO info{};
    bool singleBytes = GetCPInfo(codePage_, &info) && info.MaxCharSize == 1;
    std::wstring wide;
    for (int first = 0; first < 0x100; ++first) {
      char bytes[2] = {static_cast<char>(first), 0};
      bool whole = Decode(codePage_, bytes, 1, wide);
      if (first < 0x80) {
        if (!whole || wide.empty()) return false;
        if (wide != std::wstring(1, static_cast<wchar_t>(first)) && HoldsAsciiOrNul(wide)) return false;
        continue;
      }
      if (whole) {
        if (wide.empty() || HoldsAsciiOrNul(wide)) return false;
        defined_[first] = !singleBytes || wide.size() != 1 || !IsControl(wide[0]);
        continue;
      }
      defined_[first] = !singleBytes;
      if (!IsDBCSLeadByteEx(codePage_, static_cast<BYTE>(first))) continue;
      for (int second = 1; second < 0x100; ++second) {
        bytes[1] = static_cast<char>(second);
        if (Decode(codePage_, bytes, 2, wide) && HoldsAsciiOrNul(wide)) return false;
      }
    }
    return true;
  }

  std::string ToEngine(const std::string& fileSystemName) override {
    std::wstring wide;
    if (!WidenName(fileSystemName, wide)) wide = Widen(CP_ACP, fileSystemName);
    return Narrow(codePage_, wide);
  }

  std::string ToFileSystem(const std::string& engineText) override {
    // The system gives an undefined byte as a control (0x81 as U+0081): U+FFFD says it.
    std::wstring wide;
    std::size_t run = 0;
    for (std::size_t at = 0; at < engineText.size();) {
      std::size_t length = CharacterLength(engineText.c_str() + at);
      if (!IsNameCharacter(engineText.c_str() + at, length)) {
        wide += Widen(codePage_, engineText.substr(run, at - run));
        wide += L'\xFFFD';
        run = at + length;
      }
      at += length;
    }
    wide += Widen(codePage_, engineText.substr(run));
    std::string name;
    if (NarrowName(wide, name)) return name;
    return Narrow(CP_ACP, wide);
  }

  std::size_t CharacterLength(const char* text) override {
    auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80 || text[1] == '\0' || !IsDBCSLeadByteEx(codePage_, first)) return 1;
    std::wstring wide;
    return Decode(codePage_, text, 2, wide) && wide.size() == 1 ? 2 : 1;
  }

  std::size_t HiddenCharacterLength(const char* text) override { return hidden_.LengthAt(text); }

  // Where the code page has each hidden character, if anywhere (Windows-1255 and -1256
  // have the marks, UTF-8 all of them), as on Linux.
  void FindHiddenCharacters() {
    ForEachNameInvisible([&](char32_t c) {
      std::string bytes = Narrow(codePage_, std::wstring(1, static_cast<wchar_t>(c)));
      if (bytes.empty() || bytes.find('?') != std::string::npos) return;
      if (CharacterLength((bytes + "A").c_str()) == bytes.size() || bytes.size() > 1) hidden_.Add(bytes);
    });
  }

  bool IsNameCharacter(const char* text, std::size_t length) override {
    auto first = static_cast<unsigned char>(text[0]);
    return length != 1 || first < 0x80 || defined_[first];
  }

  // The system's conversions keep no state, and the tables learnt are only read: the
  // load's workers convert their names with this one codec side by side.
  bool ConvertsOnAnyThread() const override { return true; }

 private:
  static std::wstring Widen(UINT codePage, const std::string& text) {
    if (text.empty()) return {};
    auto length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0) MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
    return wide;
  }

  // A character the code page cannot hold becomes '?', never a look-alike.
  static std::string Narrow(UINT codePage, std::wstring wide) {
    if (wide.empty()) return {};
    if (codePage == CP_ACP) codePage = GetACP();
    // One '?' for a character beyond U+FFFF, not one for each of its two halves.
    if (!TakesNoFlags(codePage)) {
      std::size_t kept = 0;
      for (std::size_t i = 0; i < wide.size(); ++i, ++kept) {
        bool pair = wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size() &&
                    wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000;
        wide[kept] = pair ? L'\xFFFD' : wide[i];
        if (pair) ++i;
      }
      wide.resize(kept);
    }
    DWORD flags = TakesNoFlags(codePage) ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* replacement = TakesNoFlags(codePage) ? nullptr : "?";
    auto length = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, replacement, nullptr);
    std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0) {
      WideCharToMultiByte(codePage, flags, wide.data(), length, text.data(), size, replacement, nullptr);
    }
    return text;
  }

  UINT codePage_;
  std::array<bool, 0x100> defined_{};
  HiddenInCodePage hidden_;
};

}  // namespace

unsigned CodePageNumber(const std::string& name) {
  std::string upper = Upper(name);
  for (const auto& [known, number] : kNamed) {
    if (upper == known) return number;
  }
  for (std::string_view prefix : {"WINDOWS-", "CP", "IBM"}) {
    if (unsigned number = NumberAfter(upper, prefix)) return number;
  }
  for (std::string_view prefix : {"ISO-8859-", "ISO8859-", "ISO_8859-"}) {
    unsigned part = NumberAfter(upper, prefix);
    if (part >= 1 && part <= 16) return 28590 + part;
  }
  return 0;
}

std::unique_ptr<NameCodec> OpenCodePageCodec(const std::string& name, CodePageRefusal* refusal) {
  *refusal = CodePageRefusal::Unknown;
  for (std::string_view wide : kWideEncodings) {
    if (Upper(name) == wide) {
      *refusal = CodePageRefusal::Unsafe;
      return nullptr;
    }
  }
  unsigned number = CodePageNumber(name);
  if (number == 0 || number == CP_UTF7 || !IsValidCodePage(number)) {
    if (number == CP_UTF7) *refusal = CodePageRefusal::Unsafe;
    return nullptr;
  }
  auto codec = std::make_unique<CodePageCodec>(number);
  *refusal = CodePageRefusal::Unsafe;
  if (!codec->Survey() || !KeepsAscii(*codec)) return nullptr;
  codec->FindHiddenCharacters();
  *refusal = CodePageRefusal::None;
  return codec;
}

}  // namespace quillory
