#include "core/foldered_name.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "format/field_codes.h"
#include "format/format_new_name.h"
#include "format/strings.h"
#include "system/hidden_characters.h"
#include "system/path.h"
#include "core/name_limits.h"
#include "core/preview.h"
#include "core/status_texts.h"

namespace quillory {

namespace {

constexpr char kFirstMark = '\x1f';
constexpr char kSecondMark = '\x1e';

// Calls `onSeparator` with the offset of every separator the format writes as text: not
// the character behind an escaping '%', not the second byte of a double-byte character.
template <typename OnSeparator>
void ForEachSeparator(const char* format, NameCodec& codec, OnSeparator onSeparator) {
  for (const char* c = format; *c != '\0';) {
    if (*c == '%' && c[1] != '\0' && IsEscape(c[1])) {
      c += 2;
      continue;
    }
    std::size_t length = codec.CharacterLength(c);
    if (length == 1 && IsFolderSeparator(*c)) onSeparator(static_cast<std::size_t>(c - format));
    c += length == 0 ? 1 : length;
  }
}

// The elements (each folder, then the name with its suffix; engine text) shaped as every
// new name is: unsafe characters replaced, lengths held to the system's, the code page's
// conversion checked.
FolderedName ShapedName(std::vector<std::string>& engine, NameCodec& codec, std::size_t baseLength,
                        std::size_t nameLimit) {
  FolderedName name;
  for (std::size_t i = 0; i < engine.size(); ++i) {
    std::string& element = engine[i];
    // Looked at before and after the replacement, which may turn a leading dot into '_'.
    const bool folder = i + 1 < engine.size();
    bool refused = folder && (IsDotsOrBlanks(element) || IsBlankUtf8Name(codec.ToFileSystem(element)));
    ReplaceUnsafeCharacters(element.data(), codec);
    element.resize(std::strlen(element.c_str()));  // a hidden character's bytes became one '_'
    if (refused || (folder && (IsDotsOrBlanks(element) || IsStrippedFolderName(element)))) {
      name.status = kStatusFolderInvalid;
      name.elements.clear();
      return name;
    }
    if (i > 0) name.shown += kFolderSeparator;
    name.shown += element;
  }
  if (baseLength + name.shown.size() >= static_cast<std::size_t>(kMaxPath)) {
    name.status = kStatusTooLong;
    return name;
  }
  // A code page could bring a separator (or a NUL) back in the conversion.
  for (const std::string& element : engine) {
    std::string converted = codec.ToFileSystem(element);
    if (converted.size() > nameLimit) {
      name.status = kStatusTooLong;
      name.elements.clear();
      return name;
    }
    if (!IsPlainFileName(converted, codec)) {
      name.status = kStatusFolderInvalid;
      name.elements.clear();
      return name;
    }
    name.elements.push_back(std::move(converted));
  }
  return name;
}

}  // namespace

bool HoldsFolderSeparator(const char* format, NameCodec& codec) {
  bool holds = false;
  ForEachSeparator(format, codec, [&](std::size_t) { holds = true; });
  return holds;
}

FolderedName MakeFolderedName(const SpcTag& entry, const char* format, NameCodec& codec,
                              std::size_t baseLength, std::size_t nameLimit, const NewNameMaker* names) {
  FolderedName name;
  if ((name.status = StatusBeforeFormat(entry, format)) != nullptr) return name;
  char first[kFormatTextSize];
  char second[kFormatTextSize];
  CopyBounded(first, format, kFormatTextSize);
  CopyBounded(second, format, kFormatTextSize);
  ForEachSeparator(first, codec, [&](std::size_t at) {
    first[at] = kFirstMark;
    second[at] = kSecondMark;
  });
  char out[kNewNameBufferSize];
  char check[kNewNameBufferSize];
  auto make = [&](char* into, const char* text) {
    return names != nullptr ? names->MakeNewName(entry, into, text, kNewNameRoom)
                            : FormatNewName(entry, into, text, kNewNameRoom);
  };
  FormatResult result = make(out, first);
  make(check, second);
  if (result != FormatOk) {
    name.status = FormatStatusText(result);
    return name;
  }
  const std::size_t length = std::strlen(out);
  if (std::strlen(check) != length) {  // cannot be: the two expansions differ only in marks
    name.status = kStatusFormatInvalid;
    return name;
  }
  std::vector<std::string> engine(1);
  for (std::size_t i = 0; i < length; ++i) {
    if (out[i] == kFirstMark && check[i] == kSecondMark) {
      engine.emplace_back();
    } else {
      engine.back() += out[i];
    }
  }
  if (engine.back().empty()) {
    name.status = kStatusNameEmpty;
    return name;
  }
  engine.back() += kNewNameSuffix;
  return ShapedName(engine, codec, baseLength, nameLimit);
}

FolderedName MakeTypedName(const std::string& typed, bool folders, NameCodec& codec, std::size_t baseLength,
                           std::size_t nameLimit) {
  std::vector<std::string> engine;
  auto marks = [](std::string_view text) { return std::count(text.begin(), text.end(), '?'); };
  bool lost = false;
  auto add = [&](std::string_view element) {
    engine.push_back(codec.ToEngine(std::string(element)));
    lost = lost || marks(engine.back()) > marks(element);  // each character it lacks became a '?'
    return true;
  };
  if (folders) {
    EveryPathElement(typed, add);
  } else {
    add(typed);
  }
  if (lost) {
    FolderedName name;
    name.status = kStatusNameOutsideCodePage;
    return name;
  }
  return ShapedName(engine, codec, baseLength, nameLimit);
}

}  // namespace quillory
