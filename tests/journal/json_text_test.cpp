#include "journal/json_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
using namespace quillory;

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

namespace {

TEST(JsonText, NamesKeepUtf8AndEscapeEveryOtherByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"/m/Caf\xC3\xA9 \xF0\x9F\x8E\xB5.spc", "\"/m/Caf\xC3\xA9 \xF0\x9F\x8E\xB5.spc\""},
      {"a\xE9" "b", "\"a\\udce9b\""},                        // a Latin-1 byte
      {"\xC0\xAF", "\"\\udcc0\\udcaf\""},                     // overlong '/'
      {"\xED\xA0\x80", "\"\\udced\\udca0\\udc80\""},          // a surrogate's own bytes
      {"\xE2\x82", "\"\\udce2\\udc82\""},                     // cut short
      {"q\"b\\s\x01\x7F", "\"q\\\"b\\\\s\\u0001\x7F\""},
  };
  for (const auto& [name, literal] : cases) EXPECT_EQ(JsonNameLiteral(name), literal);
}

// Row lines are written without the JSON library; they must read as it writes.
TEST(JsonText, TextsAreWrittenAsTheJsonLibraryWritesThem) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  const std::string text = BytesAsCodePoints(every);
  std::string line;
  JsonLine().AddText("t", text).AppendTo(line);
  std::string expected;
  AppendJsonLine({{"t", text}}, expected);
  EXPECT_EQ(line, expected);
}

// Plain runs are looked at eight bytes at a time: every byte that must be escaped, or
// begins a character, is found at every place of a word, and beside a word's edge.
TEST(JsonText, EveryByteIsFoundAtEveryPlaceOfALongName) {
  for (int byte = 1; byte < 256; ++byte) {
    for (size_t at = 0; at < 17; ++at) {
      std::string name(20, 'n');
      name[at] = static_cast<char>(byte);
      std::string expected = "\"" + name.substr(0, at);
      if (byte == '"' || byte == '\\' || byte < 0x20) {
        expected += JsonNameLiteral(std::string(1, static_cast<char>(byte))).substr(1, std::string::npos);
        expected.pop_back();
      } else if (byte < 0x80) {
        expected += static_cast<char>(byte);
      } else {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", 0xDC00 + byte);  // a stray byte alone
        expected += escape;
      }
      expected += name.substr(at + 1) + "\"";
      EXPECT_EQ(JsonNameLiteral(name), expected) << "byte " << byte << " at " << at;
    }
  }
}

TEST(JsonText, LinesKeepTheirKeysInOrder) {
  std::string out;
  JsonLine().AddText("z", "\xC3\xA9\t").AddName("file", "a\xFF").AddBool("moved", true).AppendTo(out);
  EXPECT_EQ(out, "{\"z\":\"\xC3\xA9\\t\",\"file\":\"a\\udcff\",\"moved\":true}\n");
}

// Written without a JSON value, every byte still reads back as the same text as the
// value's own writing gives, and the reverse gives the bytes themselves.
TEST(JsonText, HandWrittenStringsReadBackToTheirBytes) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += char(byte);
  std::string quoted;
  AppendJsonString(all, quoted);
  nlohmann::json parsed = nlohmann::json::parse(quoted);
  ASSERT_TRUE(parsed.is_string());
  EXPECT_EQ(parsed.get<std::string>(), BytesAsCodePoints(all));
  std::string back;
  ASSERT_TRUE(CodePointsAsBytes(parsed.get<std::string>(), back));
  EXPECT_EQ(back, all);
}

TEST(JsonText, TextBeyondTheBytesIsRefused) {
  std::string bytes;
  for (const char* text : {"\\u0100", "\\u20ac", "\\ud83c\\udfb5"}) {
    std::string utf8 = nlohmann::json::parse(std::string("\"") + text + "\"").get<std::string>();
    EXPECT_FALSE(CodePointsAsBytes(utf8, bytes)) << text;
  }
  EXPECT_FALSE(CodePointsAsBytes("\xC3", bytes));  // cut
  EXPECT_FALSE(CodePointsAsBytes("\xC3(", bytes));
}

}  // namespace
