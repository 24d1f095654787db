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

}  // namespace
