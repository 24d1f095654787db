#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The engine's 8-bit text as JSON wants it: every byte 0x00..0xFF becomes the code point of
// the same value (U+0000..U+00FF), in UTF-8, so a reader gets the exact bytes back.
std::string BytesAsCodePoints(std::string_view bytes);

// Appends `object` as one line of JSON Lines: keys in their order, non-ASCII as UTF-8.
void AppendJsonLine(const nlohmann::ordered_json& object, std::string& out);
