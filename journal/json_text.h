#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quillory {

// The engine's 8-bit text as JSON wants it: every byte 0x00..0xFF becomes the code point of
// the same value (U+0000..U+00FF), in UTF-8, so a reader gets the exact bytes back.
std::string BytesAsCodePoints(std::string_view bytes);

// The same as a quoted JSON string appended to `out`, without building a JSON value: for
// lines written by the thousand.
void AppendJsonString(std::string_view bytes, std::string& out);

// The reverse of BytesAsCodePoints: false when `text` holds a code point above U+00FF (or
// is not UTF-8).
bool CodePointsAsBytes(std::string_view text, std::string& bytes);

// A file name as a JSON string, quotes included: well-formed UTF-8 as it stands; every
// other byte (0x80..0xFF) as the escape \udcXX of the lone surrogate U+DC00 + the byte, as
// Python's "surrogateescape" writes it, so that os.fsencode() gives the exact bytes back.
std::string JsonNameLiteral(std::string_view name);

// Appends `object` as one line of JSON Lines: keys in their order, non-ASCII as UTF-8.
void AppendJsonLine(const nlohmann::ordered_json& object, std::string& out);

// One line of JSON Lines built key by key, for values JSON libraries cannot hold (a lone
// surrogate escape); keys stay in the order added.
// Written directly: a row's line is written for every file of a large drop.
class JsonLine {
 public:
  JsonLine& Add(const char* key, const nlohmann::ordered_json& value);
  JsonLine& AddBytes(const char* key, std::string_view bytes);  // as AppendJsonString
  JsonLine& AddBool(const char* key, bool value);
  JsonLine& AddNumber(const char* key, int64_t number);  // as Add writes an integer
  JsonLine& AddText(const char* key, std::string_view utf8);  // a stray byte as U+FFFD
  JsonLine& AddName(const char* key, std::string_view name);  // as JsonNameLiteral
  JsonLine& AddNames(const char* key, const std::vector<std::string>& names);  // an array of them
  void AppendTo(std::string& out) const;  // the object and its newline

 private:
  void Key(const char* key);
  std::string members_;
};

}  // namespace quillory
