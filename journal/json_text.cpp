#include "journal/json_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "system/utf8.h"

namespace quillory {

std::string BytesAsCodePoints(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

namespace {

void AppendEscape(unsigned code, std::string& out) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", code);
  out += escape;
}

// The escapes a JSON writer uses for the characters a string cannot hold as they stand.
void AppendEscapedAscii(unsigned char byte, std::string& out) {
  switch (byte) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: AppendEscape(byte, out); break;
  }
}

bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

// Whether the eight bytes at `bytes` are all ASCII that goes as it stands, tested a word at a
// time (a byte below 0x20, a quote, a backslash or one from 0x80 up says no).
bool EightPlainBytes(const unsigned char* bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  uint64_t word;
  std::memcpy(&word, bytes, 8);
  auto anyZero = [&](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const uint64_t below20 = (word - 0x20 * kOnes) & ~word & kHighs;
  return ((word & kHighs) | below20 | anyZero(word ^ ('"' * kOnes)) | anyZero(word ^ ('\\' * kOnes))) == 0;
}

// `text` as a JSON string, quotes included; `strayByte` writes what is not well-formed UTF-8.
// Runs that go as they are are appended whole.
template <typename StrayByte>
void AppendLiteral(std::string_view text, std::string& out, StrayByte strayByte) {
  out += '"';
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t plain = 0;  // the start of the bytes that go as they are
  for (size_t i = 0; i < text.size();) {
    if (i + 8 <= text.size() && EightPlainBytes(bytes + i)) {
      i += 8;
      continue;
    }
    unsigned char byte = bytes[i];
    if (byte < 0x80 && !NeedsEscape(byte)) {
      ++i;
      continue;
    }
    size_t length = byte < 0x80 ? 0 : Utf8CharLength(bytes + i, text.size() - i);
    if (length > 0) {
      i += length;
      continue;
    }
    out.append(text.data() + plain, i - plain);
    if (byte < 0x80) {
      AppendEscapedAscii(byte, out);
    } else {
      strayByte(byte, out);
    }
    plain = ++i;
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

}  // namespace

void AppendJsonString(std::string_view bytes, std::string& out) {
  out += '"';
  size_t plain = 0;  // the start of the bytes that go as they are
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80 && !NeedsEscape(byte)) continue;
    out.append(bytes.data() + plain, i - plain);
    plain = i + 1;
    if (byte < 0x80) {
      AppendEscapedAscii(byte, out);
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  out.append(bytes.data() + plain, bytes.size() - plain);
  out += '"';
}

bool CodePointsAsBytes(std::string_view text, std::string& bytes) {
  bytes.clear();
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
      continue;
    }
    // Only U+0080..U+00FF: a lead byte of 0xC2 or 0xC3 and one continuation byte.
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= text.size()) return false;
    auto next = static_cast<unsigned char>(text[++i]);
    if ((next & 0xC0) != 0x80) return false;
    bytes += static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
  }
  return true;
}

std::string JsonNameLiteral(std::string_view name) {
  std::string literal;
  literal.reserve(name.size() + 2);
  AppendLiteral(name, literal, [](unsigned char byte, std::string& out) { AppendEscape(0xDC00 + byte, out); });
  return literal;
}

void AppendJsonLine(const nlohmann::ordered_json& object, std::string& out) {
  out += object.dump(-1, ' ', false);
  out += '\n';
}

void JsonLine::Key(const char* key) {
  if (members_.empty()) {
    members_.reserve(512);  // a row's line, made whole at once instead of grown step by step
  } else {
    members_ += ',';
  }
  members_ += '"';
  members_ += key;  // the program's own keys: plain ASCII
  members_ += "\":";
}

JsonLine& JsonLine::Add(const char* key, const nlohmann::ordered_json& value) {
  Key(key);
  members_ += value.dump(-1, ' ', false);
  return *this;
}

JsonLine& JsonLine::AddNumber(const char* key, int64_t number) {
  Key(key);
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  members_.append(digits, static_cast<size_t>(end - digits));
  return *this;
}

JsonLine& JsonLine::AddBytes(const char* key, std::string_view bytes) {
  Key(key);
  AppendJsonString(bytes, members_);
  return *this;
}

JsonLine& JsonLine::AddBool(const char* key, bool value) {
  Key(key);
  members_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::AddText(const char* key, std::string_view utf8) {
  Key(key);
  AppendLiteral(utf8, members_, [](unsigned char, std::string& out) { out += "\xEF\xBF\xBD"; });
  return *this;
}

JsonLine& JsonLine::AddName(const char* key, std::string_view name) {
  Key(key);
  AppendLiteral(name, members_, [](unsigned char byte, std::string& out) { AppendEscape(0xDC00 + byte, out); });
  return *this;
}

JsonLine& JsonLine::AddNames(const char* key, const std::vector<std::string>& names) {
  Key(key);
  members_ += '[';
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) members_ += ',';
    AppendLiteral(names[i], members_, [](unsigned char byte, std::string& out) { AppendEscape(0xDC00 + byte, out); });
  }
  members_ += ']';
  return *this;
}

void JsonLine::AppendTo(std::string& out) const {
  out += '{';
  out += members_;
  out += "}\n";
}

}  // namespace quillory
