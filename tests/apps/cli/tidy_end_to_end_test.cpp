// The tidy options as a user runs them: a folder of tags in mixed code pages, and a
// journaled batch that tells how its names were made.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "quillory_process.h"
#include "tests/core/spc_files.h"

namespace {

namespace fs = std::filesystem;

class TidyEndToEnd : public testing::Test {
 protected:
  // The state folder given here replaces the one shared by the whole test process, so the journal
  // holds only this test's batches: undo finds the right one, and a single journal file can be
  // expected.
  Outcome Run(const std::vector<std::string>& arguments) {
    return RunQuillory(arguments, music_.Path(), "", {"XDG_STATE_HOME=" + state_.Path().string()});
  }
  // In the formats of these tests, %2 gives `song` and %3 gives `game`.
  void Write(const std::string& name, const std::string& song, const std::string& game = "") {
    WriteFile(music_.Path() / name, SpcBytes({.song = song, .game = game}));
  }
  // Each line's `keys`, in the line's order, as one text per line.
  static std::vector<std::string> Keys(const std::string& out, std::initializer_list<const char*> keys) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    // The newline at the end of the output adds no empty line. A line that is not JSON throws in
    // parse and so fails the test.
    for (std::string line; std::getline(in, line);) {
      nlohmann::json object = nlohmann::json::parse(line);
      std::string kept;
      for (const char* key : keys) {
        if (!kept.empty()) kept += " | ";
        // A key the line lacks gives "(none)", so a test can check its absence. The values must be
        // strings, as get throws for other types.
        kept += object.contains(key) ? object[key].get<std::string>() : "(none)";
      }
      lines.push_back(kept);
    }
    return lines;
  }
  // The engine's UTF-8 bytes, as the JSON's code points give them back.
  static std::string Latin1(const std::string& utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(utf8[i]);
      // Undoes a two-byte sequence, whose lead byte is 0xC2 or 0xC3 for code points up to U+00FF:
      // C3 83 gives 3 << 6 | 0x03 = C3, and C2 A9 gives 2 << 6 | 0x29 = A9. The ++i steps over the
      // second byte.
      bytes += c < 0x80 ? utf8[i] : static_cast<char>((c & 0x03) << 6 | (utf8[++i] & 0x3F));
    }
    return bytes;
  }

  // Two separate folders, new for each test, so the journal does not appear among the names listed
  // from music_.
  TempFolder music_;
  TempFolder state_;
};

TEST_F(TidyEndToEnd, AutoReadsEachFilesTagInItsOwnCodePage) {
  Write("1.spc", "Caf\xE9");                              // Windows-1252
  Write("2.spc", "\x83\x7D\x83\x8A\x83\x49");             // Shift_JIS
  Write("3.spc", "\xC3\x84rger");                         // UTF-8, also Windows-1252's "Ã„rger"
  Write("4.spc", "Cr\xE8me");                             // Windows-1252, also valid Shift_JIS
  Write("5.spc", "Intro");                                // ASCII
  Write("6.spc", "ab\x81");                               // none
  // A preview leaves the files where they are, so the runs after it can still use the names
  // written above.
  Outcome preview = Run({"preview", "--json", "--encoding", "auto", "--format", "%2", "."});
  EXPECT_EQ(preview.status, 0) << preview.err;
  std::vector<std::string> rows = Keys(preview.out, {"original", "renamed", "encoding"});
  for (std::string& row : rows) row = Latin1(row);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1.spc | Caf\xC3\xA9.spc | WINDOWS-1252",
                      "2.spc | \xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA.spc | SHIFT_JIS",
                      "3.spc | \xC3\x84rger.spc | UTF-8",
                      "4.spc | Cr\xC3\xA8me.spc | WINDOWS-1252",
                      "5.spc | Intro.spc | ASCII",
                      "6.spc | ab_.spc | WINDOWS-1252",  // its byte as '?', which names cannot hold
                  }));
  // A tag that fits no code page is only a notice on standard error; the status checked above is
  // still 0.
  EXPECT_NE(preview.err.find("6.spc: the tag's texts fit no code page; read as WINDOWS-1252"), std::string::npos)
      << preview.err;

  Outcome tags = Run({"tags", "--json", "--encoding", "auto", "2.spc", "5.spc"});
  EXPECT_EQ(tags.status, 0) << tags.err;
  std::vector<std::string> songs = Keys(tags.out, {"song", "encoding"});
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(Latin1(songs[0]), "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA | SHIFT_JIS");
  EXPECT_EQ(songs[1], "Intro | ASCII");
  Outcome plain = Run({"tags", "--json", "5.spc"});
  EXPECT_EQ(plain.out.find("encoding"), std::string::npos);

  Outcome rename = Run({"rename", "--encoding", "auto", "--format", "%2", "1.spc", "2.spc", "3.spc"});
  EXPECT_EQ(rename.status, 0) << rename.err;
  EXPECT_EQ(FileNames(music_.Path()),
            (std::vector<std::string>{"4.spc", "5.spc", "6.spc", "Caf\xC3\xA9.spc", "\xC3\x84rger.spc",
                                      "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA.spc"}));
}

TEST_F(TidyEndToEnd, ABatchRecordsItsTidyOptionsAndIsUndone) {
  Write("a.spc", "  super   mario ", "GAME/X ");
  // The replacements run in the order given: "GAME/X" becomes "GAME-X", then "GAME/X" again. --pad
  // leaves no trace in this name, so only the header checked below shows that it was given.
  Outcome rename = Run({"rename", "--trim", "--case", "title", "--pad", "3", "--replace", "/=-",
                        "--replace", "-=/", "--format", "%3 %2", "a.spc"});
  EXPECT_EQ(rename.status, 0) << rename.err;
  // The second replacement brings back a '/', which still becomes '_'.
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"Game_X Super Mario.spc"}));
  fs::path journals = state_.Path() / "quillory" / "journal";
  std::vector<std::string> names = FileNames(journals);
  ASSERT_EQ(names.size(), 1u);
  std::string text = ReadFile(journals / names[0]);
  // The header is the journal's first line, so the text is cut at the first newline before it is
  // parsed.
  nlohmann::json header = nlohmann::json::parse(text.substr(0, text.find('\n')));
  EXPECT_EQ(header["trim"], true);
  EXPECT_EQ(header["pad"], 3);
  EXPECT_EQ(header["case"], "title");
  EXPECT_EQ(header["replace"], nlohmann::json::parse(R"([["/","-"],["-","/"]])"));
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"a.spc"}));
}

TEST_F(TidyEndToEnd, WithoutOptionsTheNamesAreTheFormats) {
  Write("a.spc", "  Intro ", "GAME ");
  // Without --trim the tag's texts go in as they are: "GAME ", then " - ", then "  Intro " give
  // two spaces before the dash and three after it.
  Outcome preview = Run({"preview", "--json", "--format", "%3[%3 - ]%2", "a.spc"});
  EXPECT_EQ(Keys(preview.out, {"renamed", "encoding"}), (std::vector<std::string>{"GAME  -   Intro .spc | (none)"}));
  // --trim strips the tag's texts only; the spaces around the dash belong to the format and stay.
  Outcome trimmed = Run({"preview", "--json", "--trim", "--format", "%3[%3 - ]%2", "a.spc"});
  EXPECT_EQ(Keys(trimmed.out, {"renamed"}), (std::vector<std::string>{"GAME - Intro.spc"}));
}

}  // namespace
