// Input meant to do harm: it gets a clear outcome and no file leaves its folder.
#include "end_to_end_fixture.h"

namespace {

using UnsafeInput = EndToEnd;

// Code pages whose bytes from 0x80 up turn into '/', NUL or a shift of state once
// converted; the replacement of unsafe characters never sees what they become.
TEST_F(UnsafeInput, TagsInAnUnsafeCodePageMoveNothing) {
  struct Case {
    const char* encoding;
    std::string title;
  };
  const Case cases[] = {
      {"ISIRI-3342", "\xAF..\xAF..\xAF" "escaped"},
      {"ISIRI-3342", "cut\x80here"},
      {"UTF-7-IMAP", "&AC8-..&AC8-up2"},
  };
  fs::create_directories(folder_ / "a" / "b");
  for (const Case& c : cases) {
    const fs::path file = folder_ / "a" / "b" / "t.spc";
    Write("a/b/t.spc", SongSpc(c.title));
    Outcome run = RunQuillory({"rename", "--format=%2", "--encoding", c.encoding, "t.spc"},
                              folder_ / "a" / "b");
    EXPECT_EQ(run.status, 2) << c.encoding;
    EXPECT_EQ(run.out, "") << c.encoding;
    EXPECT_EQ(run.err.rfind("quillory: unsafe encoding '" + std::string(c.encoding) + "' for file names", 0), 0u)
        << run.err;
    EXPECT_TRUE(fs::exists(file)) << c.encoding;
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder_), {}), 3) << c.encoding;
  }
}

// U+009B opens a terminal control sequence as ESC [ does: a control, it is no character of
// a new name, and becomes '_' as the C0 controls do.
TEST_F(UnsafeInput, TagTextsCannotCommandTheTerminal) {
  Write("a.spc", SongSpc("csi\x9B" "31mred"));
  Outcome run = Run({"preview", "--encoding", "ISO-8859-1", "--format=%2", "a.spc"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Lines({"Original  Renamed", "a.spc     csi_31mred.spc"}));
}

// DEL, the C1 controls and the invisible characters never reach a new name or a folder
// of one, in any encoding that can write them, whichever field and place they are in.
TEST_F(UnsafeInput, ControlsAndInvisibleCharactersBecomeUnderscores) {
  struct Code {
    const char* what;
    std::string utf8;
    std::string latin1;  // ISO-8859-1's byte, where it has the character
  };
  const Code codes[] = {
      {"DEL", "\x7F", "\x7F"},           {"NEL", "\xC2\x85", "\x85"},        {"CSI", "\xC2\x9B", "\x9B"},
      {"soft hyphen", "\xC2\xAD", "\xAD"}, {"grapheme joiner", "\xCD\x8F", ""}, {"choseong filler", "\xE1\x85\x9F", ""},
      {"line separator", "\xE2\x80\xA8", ""}, {"paragraph separator", "\xE2\x80\xA9", ""},
      {"function application", "\xE2\x81\xA1", ""}, {"invisible plus", "\xE2\x81\xA4", ""},
      {"annotation anchor", "\xEF\xBF\xB9", ""}, {"annotation terminator", "\xEF\xBF\xBB", ""},
  };
  for (const Code& code : codes) {
    for (const char* encoding : {"UTF-8", "auto", "ISO-8859-1", "WINDOWS-1252"}) {
      const bool utf8 = std::string(encoding) == "UTF-8" || std::string(encoding) == "auto";
      const bool singleByte = !utf8;
      if (singleByte && (code.latin1.empty() || (std::string(encoding) == "WINDOWS-1252" && code.latin1 != "\x7F"))) continue;
      const std::string bytes = utf8 ? code.utf8 : code.latin1;
      SCOPED_TRACE(std::string(code.what) + " in " + encoding);
      Write("a.spc", SpcBytes({{kSongOffset, "x" + bytes + "y"}, {kSongOffset + 32, "g" + bytes}}));
      Outcome run = Run({"preview", "--json", "--folders", "--encoding", encoding, "--format=%3/%2", "a.spc"});
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_NE(run.out.find("\"renamed\":\"g_/x_y.spc\""), std::string::npos) << run.out;
    }
  }
  // A folder of no-break spaces and soft hyphens alone would show as none: it is blank.
  for (const std::string& game : {std::string("\xC2\xA0\xC2\xA0"), std::string("\xC2\xAD"), std::string(". \xC2\xA0")}) {
    Write("a.spc", SpcBytes({{kSongOffset, "x"}, {kSongOffset + 32, game}}));
    Outcome run = Run({"preview", "--json", "--folders", "--encoding", "UTF-8", "--format=%3/%2", "a.spc"});
    EXPECT_NE(run.out.find("\"status\":\"folderInvalid\""), std::string::npos) << run.out;
  }
}

// A list is taken whole or refused with the place of its fault: never cut, never endless.
TEST_F(UnsafeInput, ListsAreReadWholeOrRefused) {
  using std::string_literals::operator""s;
  Write("a.spc", SongSpc("Alpha"));
  Write("b.spc", SongSpc("Beta"));
  Write("nul-list", "a.spc\0b.spc\0"s);
  Write("long-list", "a.spc\n" + std::string(5000, 'n') + "\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;  // empty: read
  };
  const std::string refused = "quillory: cannot read the list of files ";
  const Case cases[] = {
      {{"--files-from", "nul-list"}, refused + "'nul-list': line 1 holds a NUL byte (--null reads a NUL-separated list)"},
      {{"--files-from", "/dev/zero"}, refused + "'/dev/zero': line 1 holds a NUL byte (--null reads a NUL-separated list)"},
      {{"--null", "--files-from", "/dev/zero"}, refused + "'/dev/zero': path 1 is empty"},
      {{"--files-from", "long-list"}, refused + "'long-list': line 2 is longer than a path can be"},
      {{"--null", "--files-from", "nul-list"}, ""},
      {{"-0", "--files-from=-"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"preview", "--json", "--format=%2"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(arguments[3] + " " + arguments.back());
    Outcome run = Run(arguments, "a.spc\0b.spc\0"s);
    if (!c.err.empty()) {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(Only(run.out, {"renamed"}), Lines({R"({"renamed":"Alpha.spc"})", R"({"renamed":"Beta.spc"})"}));
    }
  }
}

// The address and thread sanitizers reserve more address space than the limit leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLORY_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLORY_UNDER_SANITIZER 1
#endif
#endif

// An endless list of good paths takes all the memory there is: a message, not an abort.
TEST_F(UnsafeInput, RunningOutOfMemoryIsAMessage) {
#ifdef QUILLORY_UNDER_SANITIZER
  GTEST_SKIP() << "a sanitizer needs more address space than the limit leaves";
#endif
  Write("a.spc", SongSpc("Alpha"));
  Outcome run = RunShellWithQuillory("ulimit -v 262144 && yes a.spc | \"$0\" preview --files-from -", folder_);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quillory: out of memory\n");
}

// Memory that runs out while the files load, on one thread or several: the run ends with
// the message, or it lists every file. Never a row short, nor an abort.
TEST_F(UnsafeInput, RunningOutOfMemoryWhileLoadingLosesNoRow) {
#ifdef QUILLORY_UNDER_SANITIZER
  GTEST_SKIP() << "a sanitizer needs more address space than the limit leaves";
#endif
  constexpr int kFiles = 5000;
  Write("a.spc", SongSpc("Alpha"));
  std::string list;
  for (int i = 0; i < kFiles; ++i) list += "a.spc\n";
  Write("list", list);
  for (int jobs : {1, 4}) {
    for (int limit = 8; limit <= 64; limit += 4) {  // MiB of address space
      SCOPED_TRACE("--jobs " + std::to_string(jobs) + ", " + std::to_string(limit) + " MiB");
      // Below what the program needs to start at all (its libraries and static objects,
      // larger in a debug build), nothing is loaded: no limit for this test.
      const std::string ulimit = "ulimit -v " + std::to_string(limit * 1024) + " && ";
      if (RunShellWithQuillory(ulimit + "\"$0\" --version", folder_).status != 0) continue;
      Outcome run = RunShellWithQuillory("ulimit -v " + std::to_string(limit * 1024) + " && \"$0\" preview --json --jobs " +
                                             std::to_string(jobs) + " --files-from list",
                                         folder_);
      if (run.status == 0) {
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), kFiles);
      } else {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.ends_with("quillory: out of memory\n")) << run.err;
        EXPECT_EQ(run.err.find("out of memory"), run.err.rfind("out of memory")) << "said once";
      }
    }
  }
}

}  // namespace
