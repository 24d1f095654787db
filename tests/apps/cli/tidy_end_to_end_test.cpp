// The tidy options as a user runs them: a folder of tags in mixed code pages, and a
// journaled batch that tells how its names were made.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "music_folder_fixture.h"
#include "tests/core/spc_files.h"

namespace {

namespace fs = std::filesystem;

class TidyEndToEnd : public MusicFolderRun {
 protected:
  void Write(const std::string& name, const std::string& song, const std::string& game = "") {
    WriteFile(music_.Path() / name, SpcBytes({.song = song, .game = game}));
  }
  static std::vector<std::string> Keys(const std::string& out, std::initializer_list<const char*> keys) {
    return JoinedValues(out, keys, " | ", "(none)");
  }
};

// Without an option, as with --encoding auto.
TEST_F(TidyEndToEnd, EachFilesTagIsReadInItsOwnCodePage) {
  Write("1.spc", "Caf\xE9");                              // Windows-1252
  Write("2.spc", "\x83\x7D\x83\x8A\x83\x49");             // Shift_JIS
  Write("3.spc", "\xC3\x84rger");                         // UTF-8, also Windows-1252's "Ã„rger"
  Write("4.spc", "Cr\xE8me");                             // Windows-1252, also valid Shift_JIS
  Write("5.spc", "Intro");                                // ASCII
  Write("6.spc", "ab\x81");                               // none
  Write("7.spc", "\x90\x58");                             // one kanji, 0x90 undefined in Windows-1252
  Write("8.spc", "\xCA\xDE\xC4\xD9");                     // half-width katakana
  Outcome preview = Run({"preview", "--json", "--format", "%2", "."});
  EXPECT_EQ(preview.status, 0) << preview.err;
  EXPECT_EQ(Keys(preview.out, {"original", "renamed", "encoding"}),
            (std::vector<std::string>{
                "1.spc | Caf\xC3\xA9.spc | WINDOWS-1252",
                "2.spc | \xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA.spc | SHIFT_JIS",
                "3.spc | \xC3\x84rger.spc | UTF-8",
                "4.spc | Cr\xC3\xA8me.spc | WINDOWS-1252",
                "5.spc | Intro.spc | ASCII",
                "6.spc | ab_.spc | WINDOWS-1252",  // its byte as '?', which names cannot hold
                "7.spc | \xE6\xA3\xAE.spc | SHIFT_JIS",
                "8.spc | \xEF\xBE\x8A\xEF\xBE\x9E\xEF\xBE\x84\xEF\xBE\x99.spc | SHIFT_JIS",
            }));
  EXPECT_NE(preview.err.find("6.spc: the tag's texts fit no code page; read as WINDOWS-1252"), std::string::npos)
      << preview.err;
  EXPECT_EQ(preview.err.find("--encoding auto"), std::string::npos) << preview.err;

  // JSON text is text: jq prints the title; a byte the code page leaves undefined is U+FFFD.
  Outcome tags = Run({"tags", "--json", "2.spc", "5.spc", "6.spc", "1.spc"});
  EXPECT_EQ(tags.status, 0) << tags.err;
  EXPECT_EQ(Keys(tags.out, {"song", "encoding"}), (std::vector<std::string>{
                                                     "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA | SHIFT_JIS",
                                                     "Intro | ASCII",
                                                     "ab\xEF\xBF\xBD | WINDOWS-1252",
                                                     "Caf\xC3\xA9 | WINDOWS-1252",
                                                 }));
  Outcome bytes = Run({"tags", "--json", "--bytes", "2.spc"});
  nlohmann::json object = nlohmann::json::parse(bytes.out);
  EXPECT_EQ(object["bytes"]["song"], "837d838a8349");
  EXPECT_EQ(object["bytes"]["game"], "");
  EXPECT_FALSE(nlohmann::json::parse(tags.out.substr(0, tags.out.find('\n'))).contains("bytes"));
  EXPECT_EQ(Run({"tags", "--bytes", "2.spc"}).status, 2);  // --bytes belongs to --json

  Outcome rename = Run({"rename", "--format", "%2", "1.spc", "2.spc", "3.spc"});
  EXPECT_EQ(rename.status, 0) << rename.err;
  EXPECT_EQ(FileNames(music_.Path()),
            (std::vector<std::string>{"4.spc", "5.spc", "6.spc", "7.spc", "8.spc", "Caf\xC3\xA9.spc",
                                      "\xC3\x84rger.spc", "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA.spc"}));
}

// A code page named is the dialog's reading, byte for byte; the files it misreads are
// counted once.
TEST_F(TidyEndToEnd, ACodePageForcedReadsEveryFileInItAndSaysWhatAutoWouldRead) {
  Write("1.spc", "Caf\xE9");
  Write("2.spc", "\x83\x7D\x83\x8A\x83\x49");
  Write("3.spc", "\xC3\x84rger");
  Outcome preview = Run({"preview", "--json", "--encoding", "WINDOWS-1252", "--format", "%2", "."});
  EXPECT_EQ(preview.status, 0) << preview.err;
  EXPECT_EQ(Keys(preview.out, {"renamed", "encoding"}), (std::vector<std::string>{
                                                            "Caf\xC3\xA9.spc | WINDOWS-1252",
                                                            "\xC6\x92}\xC6\x92\xC5\xA0\xC6\x92I.spc | WINDOWS-1252",
                                                            "\xC3\x83\xE2\x80\x9Erger.spc | WINDOWS-1252",
                                                        }));
  EXPECT_EQ(preview.err,
            "quillory: 2 files' tags look like UTF-8 or SHIFT_JIS, read here as WINDOWS-1252; "
            "--encoding auto reads them as written\n");
  // A code page of longer characters is the user's own reading: nothing to say.
  EXPECT_EQ(Run({"preview", "--encoding", "SHIFT_JIS", "--format", "%2", "2.spc"}).err, "");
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
  Outcome preview = Run({"preview", "--json", "--format", "%3[%3 - ]%2", "a.spc"});
  EXPECT_EQ(Keys(preview.out, {"renamed", "encoding"}), (std::vector<std::string>{"GAME  -   Intro .spc | ASCII"}));
  Outcome trimmed = Run({"preview", "--json", "--trim", "--format", "%3[%3 - ]%2", "a.spc"});
  EXPECT_EQ(Keys(trimmed.out, {"renamed"}), (std::vector<std::string>{"GAME - Intro.spc"}));
}

// A tidy option that leaves nothing of the name gives no ".spc" (nor "_spc"): the row
// says so and its file keeps its name, in the folder and below a new one alike.
TEST_F(TidyEndToEnd, ANameEmptiedByATidyOptionKeepsItsFile) {
  Write("blanks.spc", "   ", "G");
  Write("song.spc", "Song", "G");
  for (const char* format : {"%2", "%3/%2"}) {
    SCOPED_TRACE(format);
    Outcome run = Run({"rename", "--json", "--trim", "--replace", "Song=", "--folders", "--format", format, "."});
    EXPECT_EQ(Keys(run.out, {"original", "status"}),
              (std::vector<std::string>{"blanks.spc | emptyName", "song.spc | emptyName"}));
    EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"blanks.spc", "song.spc"}));
  }
  Outcome shown = Run({"preview", "--trim", "--format", "%2", "blanks.spc"});
  EXPECT_NE(shown.out.find("* The format gave an empty name"), std::string::npos) << shown.out;
}

}  // namespace
