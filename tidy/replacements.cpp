/*
 * Rewrites a name in place, one replacement per pass: each pass builds a new string from the
 * buffer and copies it back, so a later replacement also matches text that an earlier one wrote.
 */
#include "tidy/replacements.h"

#include <cstring>
#include <string>

namespace quillory {

namespace {

std::string Replaced(const char* name, const Replacement& replacement, NameCodec& codec) {
  std::string out;
  const std::size_t fromLength = replacement.from.size();
  for (const char* c = name; *c != '\0';) {
    if (std::strncmp(c, replacement.from.c_str(), fromLength) == 0) {
      out += replacement.to;
      c += fromLength;
      continue;
    }
    std::size_t length = codec.CharacterLength(c);
    out.append(c, length);
    c += length;
  }
  return out;
}

}  // namespace

void ApplyReplacements(char* name, std::size_t room, const std::vector<Replacement>& replacements,
                       NameCodec& codec) {
  if (room == 0) return;
  for (const Replacement& replacement : replacements) {
    // An empty `from` would match at every position without moving on, and the loop in Replaced
    // would never end.
    if (replacement.from.empty()) continue;
    std::string out = Replaced(name, replacement, codec);
    if (out.size() > room - 1) out.resize(room - 1);
    std::memcpy(name, out.c_str(), out.size() + 1);
  }
}

}  // namespace quillory
