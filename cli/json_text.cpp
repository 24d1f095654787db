#include "cli/json_text.h"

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

void AppendJsonLine(const nlohmann::ordered_json& object, std::string& out) {
  out += object.dump(-1, ' ', false);
  out += '\n';
}
