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

}  // namespace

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
    if (byte == '"' || byte == '\\') {
      literal += '\\';
      literal += static_cast<char>(byte);
    } else if (byte < 0x20) {
      AppendEscape(byte, literal);
    } else {
      literal.append(name.substr(i, length));
    }
    i += length;
  }
  return literal + '"';
}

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

void JsonLine::AppendTo(std::string& out) const {
  out += '{';
  out += members_;
  out += "}\n";
}
