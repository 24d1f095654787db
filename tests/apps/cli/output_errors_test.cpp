// Standard output that cannot be written: the report is lost, never silently.
#include "end_to_end_fixture.h"

namespace {

using OutputErrors = EndToEnd;

TEST_F(OutputErrors, ALostReportFailsAndSaysWhatWasMoved) {
  struct Case {
    std::vector<std::string> arguments;
    OutputTarget target;
    std::string reason;
    bool moves;
  };
  const OutputTarget full{OutputTarget::File, "/dev/full"};
  const Case cases[] = {
      {{"rename", "--json", "--format=%2", "a.spc"}, full, "No space left on device; 1 file was moved", true},
      {{"rename", "--format=%2", "a.spc"}, {OutputTarget::Closed, ""}, "Bad file descriptor; 1 file was moved", true},
      {{"rename", "--format=%2", "a.spc", "b.spc"}, {OutputTarget::BrokenPipe, ""},
       "Broken pipe; 1 file was moved", true},
      {{"rename", "--format=%2", "--dry-run", "a.spc"}, full, "No space left on device", false},
      {{"preview", "--json", "a.spc"}, full, "No space left on device", false},
      {{"preview", "a.spc"}, {OutputTarget::Closed, ""}, "Bad file descriptor", false},
      {{"tags", "--json", "a.spc"}, full, "No space left on device", false},
      {{"--version"}, full, "No space left on device", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.reason);
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
    Write("a.spc", SongSpc("One"));
    Write("b.spc", "not a sound file");
    Outcome run = RunQuillory(c.arguments, folder_, c.target);
    EXPECT_EQ(run.status, 1);
    // The last line: a renaming's summary comes before it.
    std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
    EXPECT_EQ(last, "quillory: cannot write the output: " + c.reason + "\n") << run.err;
    EXPECT_EQ(fs::exists(folder_ / "One.spc"), c.moves);
  }
}

// A limit on the size of files ends a write like a full disk, not the program (with
// SIGXFSZ): the summary and the reason still come.
TEST_F(OutputErrors, AFileSizeLimitFailsTheReportInsteadOfEndingTheProgram) {
  for (int i = 0; i < 40; ++i) Write("song" + std::to_string(i) + ".spc", SongSpc("A long song title number " + std::to_string(i)));
  Outcome run = RunShellWithQuillory("ulimit -f 1; exec \"$0\" rename --no-journal --json --format=%2 *.spc >rows.txt",
                                     folder_);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("quillory: cannot write the output: File too large; "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" renamed"), std::string::npos) << run.err;
}

// A reader that has gone wanted no more: what only reads ends quietly, with the status of
// its own work (b.spc is no SPC, missing.spc cannot be read).
TEST_F(OutputErrors, AClosedPipeEndsAReadingCommandQuietly) {
  Write("a.spc", SongSpc("One"));
  Write("b.spc", "not a sound file");
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"tags", "--json", "a.spc"}, 0},
      {{"tags", "a.spc", "missing.spc"}, 1},
      {{"preview", "--json", "a.spc", "b.spc"}, 0},
      {{"rename", "--dry-run", "a.spc"}, 0},
      {{"history"}, 0},
      {{"help", "format"}, 0},
      {{"--help"}, 0},
  };
  for (const auto& [arguments, status] : cases) {
    Outcome run = RunQuillory(arguments, folder_, {OutputTarget::BrokenPipe, ""});
    EXPECT_EQ(run.status, status) << arguments[0];
    EXPECT_EQ(run.err.find("cannot write the output"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::exists(folder_ / "a.spc"));
}

// undo and history write their reports through the same checks: undo says what it moved
// back all the same.
TEST_F(OutputErrors, ALostReportOfTheJournalsFailsAndSaysWhatWasMovedBack) {
  Write("a.spc", SongSpc("One"));
  ASSERT_EQ(Run({"rename", "--format=%2", "a.spc"}).status, 0);
  const OutputTarget full{OutputTarget::File, "/dev/full"};
  // The last line: the journals of other tests in the same state folder may be reported
  // before it.
  Outcome history = RunQuillory({"history"}, folder_, full);
  EXPECT_EQ(history.status, 1);
  EXPECT_EQ(history.err.substr(history.err.rfind('\n', history.err.size() - 2) + 1),
            "quillory: cannot write the output: No space left on device\n")
      << history.err;
  Outcome undo = RunQuillory({"undo", "--json"}, folder_, {OutputTarget::BrokenPipe, ""});
  EXPECT_EQ(undo.status, 1);
  // Its summary comes first, as a renaming's does.
  EXPECT_EQ(undo.err.substr(undo.err.find('\n') + 1),
            "quillory: 1 moved back, 0 left\nquillory: cannot write the output: Broken pipe; 1 file was moved back\n");
  EXPECT_TRUE(fs::exists(folder_ / "a.spc"));
  EXPECT_FALSE(fs::exists(folder_ / "One.spc"));
}

}  // namespace
