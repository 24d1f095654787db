#include "system/posix/code_page_codec.h"

#include "system/posix/code_page_survey.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <new>
#include <string>

#include "system/hidden_characters.h"
#include "system/utf8.h"

namespace quillory {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);
constexpr char kUtf8[] = "UTF-8";
constexpr char kUnmappedInEngine[] = "?";
constexpr char kUnmappedInUtf8[] = "\xEF\xBF\xBD";  // U+FFFD

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// One direction of the conversion, open for the codec's whole life.
class Converter {
 public:
  Converter(iconv_t handle, const char* replacement, bool fromUtf8)
      : handle_(handle), replacement_(replacement), fromUtf8_(fromUtf8) {
    asciiAsIs_ = IsOpen() && KeepsEveryAsciiByte();
  }
  ~Converter() {
    if (handle_ != kNoConverter) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool IsOpen() const { return handle_ != kNoConverter; }
  iconv_t Handle() const { return handle_; }
  // Plain ASCII text is copied where the direction keeps every ASCII byte as it is: iconv
  // would cost three calls for each of a drop's names.
  std::string Convert(const std::string& text) {
    return asciiAsIs_ && IsAscii(text) ? text : ConvertByIconv(text);
  }

 private:
  bool KeepsEveryAsciiByte();
  std::string ConvertByIconv(const std::string& text);
  std::size_t SkipOnFailure(const char* in, std::size_t left) const;
  void Flush(std::string& result);

  iconv_t handle_;
  const char* replacement_;
  bool fromUtf8_;
  bool asciiAsIs_ = false;
};

// Some tables give a byte below 0x80 another sign (Shift_JIS reads 0x5C as the yen sign).
bool Converter::KeepsEveryAsciiByte() {
  std::string ascii;
  for (int byte = 1; byte < 0x80; ++byte) ascii += static_cast<char>(byte);
  return ConvertByIconv(ascii) == ascii;
}

// How many input bytes one failure stands for: a whole character where the input is
// well-formed UTF-8 the target cannot hold, else the one byte that does not convert.
std::size_t Converter::SkipOnFailure(const char* in, std::size_t left) const {
  if (!fromUtf8_) return 1;
  std::size_t length = Utf8CharLength(reinterpret_cast<const unsigned char*>(in), left);
  return length == 0 ? 1 : length;
}

// Writes the return to the initial shift state, if the target has any, behind `result`.
void Converter::Flush(std::string& result) {
  char buffer[64];
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(handle_, nullptr, nullptr, &out, &outLeft);
  result.append(buffer, out - buffer);
}

std::string Converter::ConvertByIconv(const std::string& text) {
  std::string result;
  iconv(handle_, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[512];
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    bool failed = iconv(handle_, &in, &inLeft, &out, &outLeft) == kIconvFailed;
    int error = failed ? errno : 0;
    result.append(buffer, out - buffer);
    if (!failed || error == E2BIG) continue;
    if (error != EILSEQ && error != EINVAL) break;
    std::size_t skip = SkipOnFailure(in, inLeft);
    in += skip;
    inLeft -= skip;
    Flush(result);
    result += replacement_;
  }
  Flush(result);
  return result;
}

class CodePageCodec : public NameCodec {
 public:
  explicit CodePageCodec(const char* codePage)
      : codePage_(codePage),
        toEngine_(OpenConverter(codePage, kUtf8), kUnmappedInEngine, true),
        toFileSystem_(OpenConverter(kUtf8, codePage), kUnmappedInUtf8, false) {}

  bool IsOpen() const { return toEngine_.IsOpen() && toFileSystem_.IsOpen(); }
  bool IsSafe() { return SurveyCodePage(toFileSystem_.Handle(), pairs_, undefined_); }
  std::string ToEngine(const std::string& fileSystemName) override {
    return toEngine_.Convert(fileSystemName);
  }
  std::string ToFileSystem(const std::string& engineText) override {
    return toFileSystem_.Convert(engineText);
  }
  std::size_t CharacterLength(const char* text) override { return CharacterLengthIn(pairs_, text); }
  std::size_t HiddenCharacterLength(const char* text) override { return hidden_.LengthAt(text); }

  // Where the code page has each hidden character, if anywhere (Windows-1255 and -1256
  // have the marks, UTF-8 all of them).
  // The other invisible characters and controls are looked for too; a code page's bytes
  // for one are taken only where they are a whole character of it, never a lead byte.
  void FindHiddenCharacters() {
    ForEachNameInvisible([&](char32_t c) {
      std::string bytes = toEngine_.Convert(Utf8Of(c));
      if (bytes.empty() || bytes.find(kUnmappedInEngine[0]) != std::string::npos) return;
      if (CharacterLength((bytes + "A").c_str()) == bytes.size() || bytes.size() > 1) hidden_.Add(bytes);
    });
  }
  bool IsNameCharacter(const char* text, std::size_t length) override {
    return length != 1 || !undefined_[static_cast<unsigned char>(text[0])];
  }

  // iconv's converters keep a state: each thread gets converters of its own. The code page
  // was found safe once; its characters are copied, not surveyed or looked for again.
  std::unique_ptr<NameCodec> NewForThread() override {
    auto codec = std::make_unique<CodePageCodec>(codePage_.c_str());
    if (!codec->IsOpen()) return nullptr;
    codec->pairs_ = pairs_;
    codec->hidden_ = hidden_;
    codec->undefined_ = undefined_;
    return codec;
  }

 private:
  std::string codePage_;
  Converter toEngine_;
  Converter toFileSystem_;
  DoubleByteCharacters pairs_;
  HiddenInCodePage hidden_;
  std::bitset<0x100> undefined_;
};

}  // namespace

std::unique_ptr<NameCodec> OpenCodePageCodec(const char* codePage, CodePageRefusal* refusal) {
  CodePageRefusal ignored;
  if (refusal == nullptr) refusal = &ignored;
  *refusal = CodePageRefusal::Unknown;
  // An empty name would mean the locale's, and "//" suffixes change how iconv fails.
  if (codePage == nullptr || codePage[0] == '\0' || std::strchr(codePage, '/') != nullptr) {
    return nullptr;
  }
  auto codec = std::make_unique<CodePageCodec>(codePage);
  if (!codec->IsOpen()) return nullptr;
  *refusal = CodePageRefusal::Unsafe;
  if (!KeepsAscii(*codec) || !codec->IsSafe()) return nullptr;
  codec->FindHiddenCharacters();
  *refusal = CodePageRefusal::None;
  return codec;
}

iconv_t OpenConverter(const char* to, const char* from) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1) && errno == ENOMEM) {
    if (std::new_handler handler = std::get_new_handler()) handler();
    throw std::bad_alloc();
  }
  return converter;
}

}  // namespace quillory
