/*
 * Writes text and names as JSON without losing a byte, by two encodings. Engine text turns each
 * byte into the code point of the same value, which CodePointsAsBytes reverses; file system names
 * keep their valid UTF-8, and each byte outside it becomes a lone surrogate escape. JsonLine
 * gathers its members as finished JSON text, so a name's literal goes in as it stands, and
 * AppendTo puts the braces and the newline around them.
 */
#include "cli/json_text.h"

#include <cstdio>

#include "format/utf8.h"

std::string BytesAsCodePoints(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {
      // Two bytes of UTF-8: 0xE9 gives 0xC3 0xA9.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

namespace {

void AppendEscape(unsigned code, std::string& out) {
  // Six characters and the terminating null fit for codes up to 0xFFFF.
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", code);
  out += escape;
}

// The ASCII that JSON does not take as it stands: quote, backslash, control characters.
bool NeedsEscape(unsigned char byte) { return byte == '"' || byte == '\\' || byte < 0x20; }

void AppendAsciiEscape(unsigned char byte, std::string& out) {
  if (byte < 0x20) return AppendEscape(byte, out);
  out += '\\';
  out += static_cast<char>(byte);
}

}  // namespace

// Gives in one pass the quoted, escaped form of what BytesAsCodePoints yields; runs of plain ASCII
// are copied whole.
void AppendJsonString(std::string_view bytes, std::string& out) {
  out += '"';
  size_t plain = 0;  // the start of the bytes that go as they are
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80 && !NeedsEscape(byte)) continue;
    out.append(bytes.data() + plain, i - plain);
    plain = i + 1;
    if (byte < 0x80) {
      AppendAsciiEscape(byte, out);
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  out.append(bytes.data() + plain, bytes.size() - plain);
  out += '"';
}

// On false, `bytes` still holds what was decoded before the fault.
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
  std::string literal = "\"";
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  for (size_t i = 0; i < name.size();) {
    unsigned char byte = bytes[i];
    size_t length = Utf8CharLength(bytes + i, name.size() - i);
    if (length == 0) {
      AppendEscape(0xDC00 + byte, literal);
      ++i;
      continue;
    }
    if (NeedsEscape(byte)) {
      AppendAsciiEscape(byte, literal);
    } else {
      literal.append(name.substr(i, length));
    }
    i += length;
  }
  return literal + '"';
}

// The library's dump throws on strings that are not valid UTF-8, so engine text has to go through
// BytesAsCodePoints first.
void AppendJsonLine(const nlohmann::ordered_json& object, std::string& out) {
  out += object.dump(-1, ' ', false);
  out += '\n';
}

void JsonLine::Key(const char* key) {
  if (!members_.empty()) members_ += ',';
  members_ += nlohmann::json(key).dump();
  members_ += ':';
}

JsonLine& JsonLine::Add(const char* key, const nlohmann::ordered_json& value) {
  Key(key);
  members_ += value.dump(-1, ' ', false);
  return *this;
}

JsonLine& JsonLine::AddName(const char* key, std::string_view name) {
  Key(key);
  members_ += JsonNameLiteral(name);
  return *this;
}

// The members stay, so a second call appends the same line again.
void JsonLine::AppendTo(std::string& out) const {
  out += '{';
  out += members_;
  out += "}\n";
}
