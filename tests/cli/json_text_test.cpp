#include "cli/json_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Every byte comes back as the code point of its value: read back by a JSON parser and
// written again with every non-ASCII character escaped, a byte B >= 0x80 reads \u00BB.
TEST(JsonText, EveryByteIsTheCodePointOfItsValue) {
  for (int byte = 1; byte < 256; ++byte) {
    std::string line;
    AppendJsonLine({{"text", BytesAsCodePoints(std::string(1, char(byte)))}}, line);
    ASSERT_EQ(line.back(), '\n');
    nlohmann::json parsed = nlohmann::json::parse(line);
    std::string escaped = parsed["text"].dump(-1, ' ', true);
    if (byte >= 0x80) {
      char expected[16];
      std::snprintf(expected, sizeof expected, "\"\\u%04x\"", byte);
      EXPECT_EQ(escaped, expected) << "byte " << byte;
    } else {
      EXPECT_EQ(parsed["text"].get<std::string>(), std::string(1, char(byte))) << "byte " << byte;
    }
  }
}

TEST(JsonText, NulAndMixedTextKeepTheirBytes) {
  std::string bytes("a\0\xE9\xFF\"\\", 6);
  EXPECT_EQ(BytesAsCodePoints(bytes), std::string("a\0\xC3\xA9\xC3\xBF\"\\", 8));
  std::string line;
  AppendJsonLine({{"b", 1}, {"a", BytesAsCodePoints(bytes)}}, line);
  EXPECT_EQ(line, "{\"b\":1,\"a\":\"a\\u0000\xC3\xA9\xC3\xBF\\\"\\\\\"}\n");
}

}  // namespace
