// rename, undo and history as a user runs them, each test with a state folder of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "quillory_process.h"
#include "tests/core/spc_files.h"

namespace {

namespace fs = std::filesystem;

std::string Song(const std::string& song) { return SpcBytes({.song = song}); }

class JournalEndToEnd : public testing::Test {
 protected:
  Outcome Run(const std::vector<std::string>& arguments, EnvironmentChanges changes = {}) {
    return RunIn(music_.Path(), arguments, changes);
  }
  Outcome RunIn(const fs::path& folder, const std::vector<std::string>& arguments, EnvironmentChanges changes = {}) {
    changes.insert(changes.begin(), "XDG_STATE_HOME=" + state_.Path().string());
    return RunQuillory(arguments, folder, "", changes);
  }

  void Write(const std::string& name, const std::string& bytes) { WriteFile(music_.Path() / name, bytes); }

  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : FileNames(music_.Path())) files[name] = ReadFile(music_.Path() / name);
    return files;
  }

  // One row of undo --json: the file under `current` taken back to `old`, or not (`error`).
  std::string UndoneRow(const std::string& current, const std::string& old, const std::string& error = "",
                        const std::string& status = "moved") const {
    std::string moved = error.empty() ? "true" : "false,\"error\":\"" + error + "\"";
    return "{\"original\":\"" + current + "\",\"renamed\":\"" + old + "\",\"moved\":" + moved +
           ",\"file\":\"" + music_.Name(current) + "\",\"newFile\":\"" + music_.Name(old) +
           "\",\"status\":\"" + status + "\"}\n";
  }

  fs::path JournalFolder() const { return state_.Path() / "quillory" / "journal"; }
  std::vector<std::string> Journals() const {
    return fs::exists(JournalFolder()) ? FileNames(JournalFolder()) : std::vector<std::string>{};
  }

  TempFolder music_;
  TempFolder state_;
};

TEST_F(JournalEndToEnd, ABatchAndItsUndoLeaveTheFolderAsItWas) {
  Write("1.spc", Song("One"));
  Write("2.spc", Song("Two"));
  Write("3.spc", Song("Three"));
  Write("notes.txt", "not a sound file");
  const auto before = Snapshot();

  Outcome rename = Run({"rename", "--format=%2", "1.spc", "2.spc", "3.spc", "notes.txt"});
  ASSERT_EQ(rename.status, 0) << rename.err;
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"One.spc", "Three.spc", "Two.spc", "notes.txt"}));
  ASSERT_EQ(Journals().size(), 1u);
  struct stat status;
  ASSERT_EQ(stat((JournalFolder() / Journals()[0]).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  Outcome history = Run({"history", "--json"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_NE(history.out.find(R"("moved":3,"untold":0,"restored":0,"undone":false,"partly":false})"), std::string::npos)
      << history.out;

  Outcome undo = Run({"undo", "--json"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(undo.out, UndoneRow("Three.spc", "3.spc") + UndoneRow("Two.spc", "2.spc") + UndoneRow("One.spc", "1.spc"));
  EXPECT_EQ(Snapshot(), before);

  history = Run({"history"});
  EXPECT_NE(history.out.find("  3 moved  yes\n"), std::string::npos) << history.out;
  Outcome again = Run({"undo"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "quillory: no batch is left to undo\n");
  Outcome named = Run({"undo", Journals()[0]});
  EXPECT_EQ(named.status, 1);
  EXPECT_NE(named.err.find("nothing left to undo"), std::string::npos) << named.err;
  EXPECT_EQ(Snapshot(), before);
}

// Names given through "." and ".." are journaled as given, and the batch is undone.
// Names that would command a terminal (ESC sequences, an OSC title, a C1 CSI) in a folder,
// a file and a tag: no table nor message of any command writes them raw.
TEST_F(JournalEndToEnd, EveryTableAndMessageCleansNamesForTheTerminal) {
  const std::string hostile = "\x1b]0;owned\x07\x1b[31m\xc2\x9b" "2J";
  const fs::path folder = music_.Path() / ("d" + hostile);
  fs::create_directory(folder);
  WriteFile(folder / ("f" + hostile + ".spc"), SpcBytes({.song = "S" + hostile, .game = "G"}));
  WriteFile(folder / ("g" + hostile + ".spc"), SpcBytes({.song = "S" + hostile, .game = "G"}));
  WriteFile(folder / ("n" + hostile + ".spc"), "not a sound file");
  const std::vector<std::vector<std::string>> commands = {
      {"tags", "."},
      {"preview", "--format=%2", "."},
      {"rename", "--format=%2", "--on-conflict", "suffix", "."},
      {"history"},
      {"undo"},
      {"rename", "--folders", "--format=%3" + hostile + "/%2", "."},
      {"history"},
      {"undo"},
      {"undo"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    Outcome run = RunIn(folder, command);
    for (const std::string& text : {run.out, run.err}) {
      EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
      EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
      EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos) << text;
    }
    EXPECT_FALSE(run.out.empty() && run.err.empty());
  }
}

TEST_F(JournalEndToEnd, ABatchNamedThroughDotsIsUndone) {
  fs::create_directory(music_.Path() / "sub");
  WriteFile(music_.Path() / "sub" / "2.spc", Song("Two"));
  Write("1.spc", Song("One"));
  ASSERT_EQ(Run({"rename", "--format=%2", "./1.spc", "sub/../sub/2.spc"}).status, 0);
  EXPECT_TRUE(fs::exists(music_.Path() / "sub" / "Two.spc"));
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "1.spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "sub" / "2.spc"));
  EXPECT_EQ(Run({"history"}).status, 0);
}

// undo without JOURNAL takes back what was renamed here or below, never another folder's
// batch; it says which batch it takes, and where there is none here, how to take the other.
TEST_F(JournalEndToEnd, UndoTakesBackOnlyABatchMadeHereOrBelow) {
  fs::create_directories(music_.Path() / "A" / "deep");
  fs::create_directories(music_.Path() / "B");
  WriteFile(music_.Path() / "A" / "1.spc", Song("One"));
  WriteFile(music_.Path() / "A" / "deep" / "2.spc", Song("Two"));
  EXPECT_EQ(Run({"history"}).out, "no batches yet\n");
  EXPECT_EQ(Run({"history", "--json"}).out, "");
  ASSERT_EQ(RunIn(music_.Path() / "A", {"rename", "--format=%2", "1.spc"}).status, 0);
  const std::string journal = Journals()[0];

  Outcome elsewhere = RunIn(music_.Path() / "B", {"undo"});
  EXPECT_EQ(elsewhere.status, 1);
  EXPECT_EQ(elsewhere.out, "");
  EXPECT_NE(elsewhere.err.find("no batch left to undo was made in " + (music_.Path() / "B").string() + " or below"),
            std::string::npos) << elsewhere.err;
  EXPECT_NE(elsewhere.err.find(" in " + (music_.Path() / "A").string() + ": 'quillory undo " + journal + "'"),
            std::string::npos) << elsewhere.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "A" / "One.spc"));

  // A batch run from above whose files all lie here is one made here.
  ASSERT_EQ(Run({"rename", "--format=%2", "A/deep/2.spc"}).status, 0);
  Outcome deep = RunIn(music_.Path() / "A" / "deep", {"undo"});
  EXPECT_EQ(deep.status, 0) << deep.err;
  EXPECT_EQ(deep.err.rfind("quillory: taking back the batch of ", 0), 0u) << deep.err;
  EXPECT_NE(deep.err.find(" in " + music_.Path().string() + " (1 moved)\n"), std::string::npos) << deep.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "A" / "deep" / "2.spc"));

  // From the folder above, A's batch is below.
  Outcome above = Run({"undo"});
  EXPECT_EQ(above.status, 0) << above.err;
  EXPECT_NE(above.err.find(" in " + (music_.Path() / "A").string() + " (1 moved)\n"), std::string::npos) << above.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "A" / "1.spc"));
  EXPECT_EQ(RunIn(music_.Path() / "B", {"undo"}).err, "quillory: no batch is left to undo\n");

  // Neither a sibling whose name starts the same nor a batch only one of whose folders lies
  // here is made here.
  fs::create_directories(music_.Path() / "AB");
  WriteFile(music_.Path() / "AB" / "3.spc", Song("Three"));
  ASSERT_EQ(RunIn(music_.Path() / "AB", {"rename", "--format=%2", "3.spc"}).status, 0);
  WriteFile(music_.Path() / "B" / "x.spc", Song("Ex"));
  ASSERT_EQ(Run({"rename", "--format=%2", "A/1.spc", "B/x.spc"}).status, 0);
  Outcome neither = RunIn(music_.Path() / "A", {"undo"});
  EXPECT_EQ(neither.status, 1);
  EXPECT_NE(neither.err.find("no batch left to undo was made in " + (music_.Path() / "A").string() + " or below"),
            std::string::npos) << neither.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "AB" / "Three.spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "A" / "One.spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "B" / "Ex.spc"));
}

TEST_F(JournalEndToEnd, OnlyABatchThatMovesWritesAJournal) {
  Write("1.spc", Song("One"));
  Write("notes.txt", "not a sound file");
  const std::vector<std::vector<std::string>> runs = {
      {"rename", "--dry-run", "--format=%2", "1.spc"},
      {"rename", "--no-journal", "--format=%2", "1.spc"},
      {"rename", "--format=%2", "notes.txt"},
      {"rename", "--format=%2", "One.spc"},  // renamed by the run without a journal: its own name
  };
  for (const auto& arguments : runs) {
    Outcome run = Run(arguments);
    EXPECT_NE(run.status, 2) << run.err;
    EXPECT_TRUE(Journals().empty()) << arguments[1];
  }
  EXPECT_TRUE(fs::exists(music_.Path() / "One.spc"));  // --no-journal still renames
}

// Each undo takes back the newest batch that has something left to undo; a batch whose
// every move kept its name is passed over.
TEST_F(JournalEndToEnd, TwoBatchesAreUndoneNewestFirst) {
  struct Case {
    const char* second;                          // the format of the second rename, of Song.spc
    std::vector<std::string> renamed;            // the folder after it
    std::vector<std::vector<std::string>> undone;  // the folder after each undo that moves
  };
  const Case cases[] = {
      {"--format=%3", {"Game.spc"}, {{"Song.spc"}, {"a.spc"}}},
      {"--format=%2", {"Song.spc"}, {{"a.spc"}}},  // nothing to undo in the newest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    fs::remove_all(state_.Path() / "quillory");
    for (const std::string& name : FileNames(music_.Path())) fs::remove(music_.Path() / name);
    Write("a.spc", SpcBytes({.song = "Song", .game = "Game"}));
    ASSERT_EQ(Run({"rename", "--format=%2", "a.spc"}).status, 0);
    ASSERT_EQ(Run({"rename", c.second, "Song.spc"}).status, 0);
    if (c.renamed == std::vector<std::string>{"Song.spc"}) {
      // A batch whose rows all keep their names leaves no journal: the newest batch that
      // moved nothing is one whose move failed.
      ASSERT_EQ(Journals().size(), 1u);
      const fs::path failed = JournalFolder() / "29991231-000000-000000-0000000000000000.jsonl";
      WriteFile(failed, "{\"version\":1,\"time\":\"t\",\"folder\":\"/\",\"folders\":[\"" + music_.Name("") +
                            "\"],\"format\":\"%2\",\"encoding\":\"\",\"count\":1}\n"
                            "{\"intent\":1,\"from\":\"" + music_.Name("Song.spc") + "\",\"to\":\"" +
                            music_.Name("Other.spc") + "\"}\n{\"outcome\":1,\"moved\":false,\"error\":\"x\"}\n");
      fs::permissions(failed, fs::perms::owner_read | fs::perms::owner_write);
    }
    ASSERT_EQ(Journals().size(), 2u);
    EXPECT_EQ(FileNames(music_.Path()), c.renamed);

    for (const std::vector<std::string>& names : c.undone) {
      Outcome undo = Run({"undo"});
      EXPECT_EQ(undo.status, 0) << undo.err;
      EXPECT_EQ(FileNames(music_.Path()), names) << undo.err;
    }
    EXPECT_EQ(Run({"undo"}).status, 1);
  }
}

// A rename whose one move was a clash left alone moved nothing: no journal, and history
// does not list it for ever as "0 moved".
TEST_F(JournalEndToEnd, ABatchWhoseClashWasSkippedAndMovedNothingWritesNoJournal) {
  Write("a.spc", Song("Song"));
  Write("Song.spc", "a file of the new name");
  Outcome rename = Run({"rename", "--format=%2", "a.spc"});
  EXPECT_EQ(rename.status, 0) << rename.err;
  EXPECT_NE(rename.err.find("1 skipped"), std::string::npos) << rename.err;
  EXPECT_TRUE(Journals().empty());
  EXPECT_EQ(Run({"history"}).out, "no batches yet\n");
}

TEST_F(JournalEndToEnd, UndoLeavesAFileWhoseOldNameIsTakenOrThatChanged) {
  Write("1.spc", Song("One"));
  Write("2.spc", Song("Two"));
  Write("3.spc", Song("Three"));
  // An hour old, so that an edit is seen however coarse the file system's clock.
  fs::last_write_time(music_.Path() / "2.spc", fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_EQ(Run({"rename", "--format=%2", "1.spc", "2.spc", "3.spc"}).status, 0);
  Write("1.spc", "a new file under the old name");
  Write("Two.spc", Song("Two, edited since"));  // in place: the same inode, the same size

  Outcome undo = Run({"undo", "--json"});
  EXPECT_EQ(undo.status, 1);
  EXPECT_EQ(undo.out, UndoneRow("Three.spc", "3.spc") +
                          UndoneRow("Two.spc", "2.spc", "not the file the rename moved", "moveFailed") +
                          UndoneRow("One.spc", "1.spc", "a file of the new name already exists", "targetExists"));
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"1.spc", "3.spc", "One.spc", "Two.spc"}));
  EXPECT_EQ(ReadFile(music_.Path() / "1.spc"), "a new file under the old name");
  EXPECT_EQ(ReadFile(music_.Path() / "One.spc"), Song("One"));
  EXPECT_NE(Run({"history"}).out.find("  3 moved  partly\n"), std::string::npos);
  // The JSON says what the table says, and a plain undo points at the batch it left.
  Outcome history = Run({"history", "--json"});
  EXPECT_NE(history.out.find(R"("restored":1,"undone":false,"partly":true})"), std::string::npos) << history.out;
  Outcome again = Run({"undo"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "quillory: no batch is left to undo; " + (JournalFolder() / Journals()[0]).string() +
                           " is partly undone: name it to try again the files it left\n");
}

TEST_F(JournalEndToEnd, ADamagedJournalIsReportedByLineAndMovesOnlyWhatItProves) {
  Write("1.spc", Song("One"));
  Write("2.spc", Song("Two"));
  ASSERT_EQ(Run({"rename", "--format=%2", "1.spc", "2.spc"}).status, 0);
  const fs::path journal = JournalFolder() / Journals()[0];
  std::string text = ReadFile(journal);
  // Line 3 is the second intent: pointed at a file outside the batch's folders.
  size_t second = text.find("\"from\":", text.find("{\"intent\":2"));
  text.insert(second + 8, "/etc/");
  WriteFile(journal, text + "{\"undone\":1,\"mov");

  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 1);
  EXPECT_NE(undo.err.find(Journals()[0] + ":3: an intent names a path outside the batch's folders"),
            std::string::npos) << undo.err;
  EXPECT_NE(undo.err.find(":7: the line is cut short"), std::string::npos) << undo.err;  // after the batch's end
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"1.spc", "Two.spc"}));

  std::string header = ReadFile(journal);
  header.replace(header.find("\"version\":1"), 11, "\"version\":2");
  WriteFile(journal, header);
  Outcome unknown = Run({"undo", journal.string()});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find(":1: unknown journal version 2"), std::string::npos) << unknown.err;
  EXPECT_EQ(unknown.out, "");

  WriteFile(state_.Path() / "empty.jsonl", "");
  fs::permissions(state_.Path() / "empty.jsonl", fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<std::pair<std::string, std::string>> notJournals = {
      {(state_.Path() / "empty.jsonl").string(), "is empty"},
      {state_.Path().string(), "not a regular file"},
      {(state_.Path() / "missing.jsonl").string(), "No such file"},
  };
  for (const auto& [path, why] : notJournals) {
    Outcome run = Run({"undo", path});
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
  }
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"1.spc", "Two.spc"}));
}

TEST_F(JournalEndToEnd, NoFileMovesWithoutAJournal) {
  Write("1.spc", Song("One"));
  WriteFile(state_.Path() / "file", "a file where the state folder should be");
  const auto before = Snapshot();
  struct Case {
    EnvironmentChanges environment;
    const char* why;
  };
  const Case cases[] = {
      {{"XDG_STATE_HOME=" + (state_.Path() / "file").string()}, "Not a directory"},
      {{"XDG_STATE_HOME", "HOME"}, "neither XDG_STATE_HOME nor HOME"},
  };
  for (const Case& c : cases) {
    Outcome rename = Run({"rename", "--format=%2", "1.spc"}, c.environment);
    EXPECT_EQ(rename.status, 1);
    EXPECT_EQ(rename.out, "");
    EXPECT_NE(rename.err.find("cannot write the journal"), std::string::npos) << rename.err;
    EXPECT_NE(rename.err.find(c.why), std::string::npos) << rename.err;
    EXPECT_EQ(Snapshot(), before);
  }
  // Without XDG_STATE_HOME the journal goes below HOME.
  Outcome home = Run({"rename", "--format=%2", "1.spc"}, {"XDG_STATE_HOME", "HOME=" + state_.Path().string()});
  EXPECT_EQ(home.status, 0) << home.err;
  EXPECT_EQ(FileNames(state_.Path() / ".local" / "state" / "quillory" / "journal").size(), 1u);
}

// A journal folder or file that another user could have written is refused, by name,
// before anything is read from it or moved.
TEST_F(JournalEndToEnd, AJournalOthersCouldHaveWrittenIsRefused) {
  Write("1.spc", Song("One"));
  ASSERT_EQ(Run({"rename", "--format=%2", "1.spc"}).status, 0);
  const fs::path folder = JournalFolder(), journal = folder / Journals()[0];
  const bool root = geteuid() == 0;  // only root can give a file to another user
  struct Case {
    const char* what;
    std::function<void()> spoil, mend;
    std::string said;
  };
  const Case cases[] = {
      {"folder open to all", [&] { fs::permissions(folder, fs::perms::all); },
       [&] { fs::permissions(folder, fs::perms::owner_all); },
       "refusing the journal folder " + folder.string() + ": it may be written by others (mode 0777)"},
      {"folder of another", [&] { ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0); },
       [&] { ASSERT_EQ(chown(folder.c_str(), 0, 0), 0); },
       "refusing the journal folder " + folder.string() + ": it belongs to another user"},
      // The folder above it, open to all without the sticky bit: another may move the
      // journal folder away and put one of their own in its place.
      {"parent open to all", [&] { fs::permissions(folder.parent_path(), fs::perms::all); },
       [&] { fs::permissions(folder.parent_path(), fs::perms::owner_all); },
       "refusing the journal folder " + folder.string() + ": a folder above it, " + folder.parent_path().string() +
           ", may be written by others (mode 0777)"},
      {"folder through a link",
       [&] {
         fs::rename(folder, folder.string() + ".real");
         fs::create_directory_symlink(folder.string() + ".real", folder);
       },
       [&] {
         fs::remove(folder);
         fs::rename(folder.string() + ".real", folder);
       },
       "refusing the journal folder " + folder.string() + ": it is a symbolic link"},
      {"journal readable by all", [&] { fs::permissions(journal, fs::perms::others_read, fs::perm_options::add); },
       [&] { fs::permissions(journal, fs::perms::others_read, fs::perm_options::remove); },
       "cannot read the journal " + journal.string() + ": the file may be read or written by others (mode 0604)"},
      {"journal of another", [&] { ASSERT_EQ(chown(journal.c_str(), 65534, 65534), 0); },
       [&] { ASSERT_EQ(chown(journal.c_str(), 0, 0), 0); },
       "cannot read the journal " + journal.string() + ": the file belongs to another user"},
  };
  for (const Case& c : cases) {
    if (!root && std::string(c.what).find("another") != std::string::npos) continue;
    c.spoil();
    const std::vector<std::vector<std::string>> runs = {{"undo"}, {"history"}, {"undo", journal.string()}};
    for (const auto& arguments : runs) {
      Outcome run = Run(arguments);
      EXPECT_EQ(run.status, 1) << c.what;
      EXPECT_NE(run.err.find("quillory: " + c.said + "\n"), std::string::npos) << c.what << ": " << run.err;
      EXPECT_EQ(run.out.find(".jsonl"), std::string::npos) << c.what << ": " << run.out;  // no batch of it
    }
    EXPECT_EQ(FileNames(music_.Path()), std::vector<std::string>{"One.spc"}) << c.what;
    c.mend();
  }
  // A batch is not journaled where it could not be trusted: it moves nothing.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_write);
  Write("2.spc", Song("Two"));
  Outcome rename = Run({"rename", "--format=%2", "2.spc"});
  EXPECT_EQ(rename.status, 1);
  EXPECT_NE(rename.err.find("cannot write the journal of the batch in " + folder.string() +
                            ": it may be written by others (mode 0720)"), std::string::npos) << rename.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "2.spc"));
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"1.spc", "2.spc"}));
}

// A folder root made in a sticky folder (as /tmp is) is as safe on the way as the user's own:
// only root may move it. A user's journal below one is taken.
TEST_F(JournalEndToEnd, AJournalBelowRootsFolderInAStickyOneIsTaken) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make the folders of two users";
  const fs::path sticky = state_.Path() / "sticky", roots = sticky / "root", home = roots / "home";
  fs::create_directories(home / "quillory" / "journal");
  fs::permissions(state_.Path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(roots, fs::perms::owner_all | fs::perms::others_exec);
  for (const fs::path& path : {home, home / "quillory", home / "quillory" / "journal"}) {
    fs::permissions(path, fs::perms::owner_all);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  Outcome run = RunShellWithQuillory("XDG_STATE_HOME='" + home.string() +
                                         "' setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" history",
                                     music_.Path());
  EXPECT_EQ(run.err.find("refusing"), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 0) << run.err;
}

// A journal folder that cannot be read is said, not taken for an empty one.
TEST_F(JournalEndToEnd, AJournalFolderThatCannotBeReadIsSaid) {
  Write("1.spc", Song("One"));
  ASSERT_EQ(Run({"rename", "--format=%2", "1.spc"}).status, 0);
  const fs::path folder = JournalFolder();
  fs::permissions(folder, fs::perms::none);
  // Root reads any folder: the commands then run as nobody, in folders that are nobody's.
  std::string as = "";
  if (geteuid() == 0) {
    for (const fs::path& path : {state_.Path(), state_.Path() / "quillory", folder}) {
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    fs::permissions(state_.Path(), fs::perms::owner_all | fs::perms::others_exec);
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  for (const char* command : {"history", "undo"}) {
    Outcome run = RunShellWithQuillory("XDG_STATE_HOME='" + state_.Path().string() + "' " + as + "\"$0\" " + command,
                                       music_.Path());
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, "quillory: cannot read the journal folder " + folder.string() + ": Permission denied\n")
        << command;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(FileNames(music_.Path()), std::vector<std::string>{"One.spc"});
  fs::permissions(folder, fs::perms::owner_all);
}

// A journal whose last line was cut short (a full disk) is told by the undo that takes it
// into account, and is no damage from then on.
TEST_F(JournalEndToEnd, ALineCutShortIsToldOnceByTheUndo) {
  Write("1.spc", Song("One"));
  Write("2.spc", Song("Two"));
  ASSERT_EQ(Run({"rename", "--format=%2", "1.spc", "2.spc"}).status, 0);
  const fs::path journal = JournalFolder() / Journals()[0];
  std::string text = ReadFile(journal);
  text.resize(text.rfind("{\"outcome\":2") + 5);  // the last outcome cut, the end never written
  WriteFile(journal, text);

  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_NE(undo.err.find(journal.string() + ":5: the line is cut short\n"), std::string::npos) << undo.err;
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"1.spc", "2.spc"}));
  Outcome history = Run({"history"});
  EXPECT_EQ(history.status, 0);
  EXPECT_EQ(history.err, "");
  EXPECT_NE(history.out.find("  yes\n"), std::string::npos) << history.out;
  Outcome again = Run({"undo"});
  EXPECT_EQ(again.err, "quillory: no batch is left to undo\n");
}

// The files of a folder named through a symbolic link are journaled by the folder it leads
// to as well: once the link is gone, undo finds them there.
TEST_F(JournalEndToEnd, ABatchThroughALinkedFolderIsUndoneOnceTheLinkIsGone) {
  fs::create_directory(music_.Path() / "real");
  WriteFile(music_.Path() / "real" / "1.spc", Song("One"));
  fs::create_directory_symlink("real", music_.Path() / "alias");
  ASSERT_EQ(Run({"rename", "--format=%2", "alias"}).status, 0);
  EXPECT_EQ(FileNames(music_.Path() / "real"), std::vector<std::string>{"One.spc"});
  fs::remove(music_.Path() / "alias");
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(FileNames(music_.Path() / "real"), std::vector<std::string>{"1.spc"});
}

TEST_F(JournalEndToEnd, HistoryPrunesTheJournalsOlderThanItIsTold) {
  Write("1.spc", Song("One"));
  ASSERT_EQ(Run({"rename", "--format=%2", "1.spc"}).status, 0);
  const std::string kept = Journals()[0];
  WriteFile(JournalFolder() / "20200101-000000-000000-0123456789abcdef.jsonl", "");
  Outcome history = Run({"history", "--prune", "30"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(history.err, "quillory: 1 journal of batches begun more than 30 days ago removed\n");
  EXPECT_EQ(Journals(), std::vector<std::string>{kept});
  EXPECT_NE(history.out.find(kept), std::string::npos);
  EXPECT_EQ(Run({"history", "--prune", "0"}).err,
            "quillory: 1 journal of batches begun more than 0 days ago removed\n");
  EXPECT_TRUE(Journals().empty());
  Outcome refused = Run({"history", "--prune", "-1"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("'-1' is not a number of days"), std::string::npos) << refused.err;
}

// A collection renamed until SIGKILL stops it part-way, then undone.
class KilledBatch : public JournalEndToEnd {
 protected:
  static constexpr int kFiles = 2000;

  void SetUp() override {
    std::ofstream list(state_.Path() / "list.txt");
    for (int i = 0; i < kFiles; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%04d.spc", i);
      // The header alone, the rest a hole: a complete file at little cost.
      WriteFile(music_.Path() / name, Song("Song " + std::to_string(i)).substr(0, 0x100));
      fs::resize_file(music_.Path() / name, 66048);
      list << name << '\n';
    }
  }

  // Every file's name with its header, where the song differs.
  std::map<std::string, std::string> Headers() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : FileNames(music_.Path())) {
      std::ifstream file(music_.Path() / name, std::ios::binary);
      std::string header(0x100, '\0');
      file.read(header.data(), static_cast<std::streamsize>(header.size()));
      files[name] = header;
    }
    return files;
  }

  // Runs quillory with its output on a pipe that nobody reads, which soon holds it up, until
  // `firstMoved` exists and `settle` has passed, and kills it then; gives what it had
  // written, and whether it was killed (not done before).
  bool RunUntilKilled(const std::vector<std::string>& arguments, const fs::path& firstMoved,
                      std::chrono::milliseconds settle, std::string& written) {
    int output[2];
    if (pipe(output) != 0) return false;
    fcntl(output[1], F_SETPIPE_SZ, 4096);
    pid_t child = StartQuillory(arguments, music_.Path(), output[1], {"XDG_STATE_HOME=" + state_.Path().string()});
    close(output[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(firstMoved) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::this_thread::sleep_for(settle);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    char block[4096];
    for (ssize_t got; (got = read(output[0], block, sizeof block)) > 0;) written.append(block, static_cast<size_t>(got));
    close(output[0]);
    return WIFSIGNALED(status);
  }

  // True when the batch was killed with some files moved and some not.
  bool RenameUntilKilled() {
    std::string written;
    bool killed = RunUntilKilled({"rename", "--json", "--format=%2", "--files-from", (state_.Path() / "list.txt").string()},
                                 music_.Path() / "Song 0.spc", std::chrono::milliseconds(0), written);
    return killed && fs::exists(music_.Path() / "1999.spc");
  }
};

TEST_F(KilledBatch, IsUndoneToEveryOldName) {
  const auto before = Headers();
  bool partWay = RenameUntilKilled();
  EXPECT_TRUE(fs::exists(music_.Path() / "Song 0.spc"));
  Outcome told = Run({"history", "--json"});
  const nlohmann::json batch = nlohmann::json::parse(told.out);
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(Headers(), before);
  // What history told adds up to what undo found: moved back, or never moved.
  unsigned long back = 0, already = 0;
  const size_t summary = undo.err.rfind("quillory: ");
  std::sscanf(undo.err.c_str() + summary, "quillory: %lu moved back, %lu already", &back, &already);
  EXPECT_EQ(back + already, batch["moved"].get<unsigned long>() + batch["untold"].get<unsigned long>()) << undo.err << told.out;
  Outcome history = Run({"history"});
  EXPECT_NE(history.out.find("  yes\n"), std::string::npos) << history.out;  // every file back
  if (!partWay) GTEST_SKIP() << "the batch ended before it could be killed";
}

// An undo killed part-way has told of every file it moved back, but for the one it was
// moving; run again, it takes back the rest.
TEST_F(KilledBatch, AnUndoCutShortHasToldWhatItDidAndResumes) {
  const auto before = Headers();
  ASSERT_EQ(Run({"rename", "--format=%2", "--files-from", (state_.Path() / "list.txt").string()}).status, 0);
  std::string written;
  // The last file moved is the first back; by 200 ms its rows have filled the pipe.
  bool killed = RunUntilKilled({"undo", "--json"}, music_.Path() / "1999.spc", std::chrono::milliseconds(200), written);
  size_t told = 0;
  for (size_t end = written.find('\n'); end != std::string::npos; end = written.find('\n', end + 1)) ++told;
  size_t back = 0;
  for (const std::string& name : FileNames(music_.Path())) back += name.rfind("Song ", 0) != 0;
  EXPECT_GE(told + 1, back);
  EXPECT_GT(told, 0u);

  Outcome resumed = Run({"undo", "--json"});
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(Headers(), before);
  EXPECT_NE(resumed.err.find(" 0 left\n"), std::string::npos) << resumed.err;
  if (!killed) GTEST_SKIP() << "the undo ended before it could be killed";
}

// A journal that stops growing part-way (here a limit on the size of files, reached by a
// later stage of intents) stops the batch: every file that moved has its intent in the
// journal, and the undo takes them all back. (The stages are written faster than files
// move, so the batch often stops before its first move.)
TEST_F(KilledBatch, AJournalThatCannotGrowStopsTheBatchAndWhatMovedIsUndone) {
  const auto before = Headers();
  Outcome rename = RunShellWithQuillory("trap '' XFSZ; ulimit -f 512; XDG_STATE_HOME='" + state_.Path().string() +
                                            "' exec \"$0\" rename --format=%2 --files-from '" +
                                            (state_.Path() / "list.txt").string() + "' >/dev/null",
                                        music_.Path());
  EXPECT_EQ(rename.status, 1);
  EXPECT_NE(rename.err.find("cannot write the journal"), std::string::npos) << rename.err;
  ASSERT_EQ(Journals().size(), 1u);
  const std::string journal = ReadFile(JournalFolder() / Journals()[0]);
  size_t moved = 0;
  for (const std::string& name : FileNames(music_.Path())) {
    if (name.rfind("Song ", 0) != 0) continue;
    ++moved;
    EXPECT_NE(journal.find("/" + name + "\""), std::string::npos) << name << " moved without its intent";
  }
  EXPECT_LT(moved, static_cast<size_t>(kFiles));

  Run({"undo"});
  EXPECT_EQ(Headers(), before);
}

// An undo on a terminal counts the files it moves back as a renaming does, once it has
// taken a second: here its rows fill a pipe nobody reads, which holds it up for longer.
TEST_F(KilledBatch, AnUndoOnATerminalShowsItsProgress) {
  ASSERT_EQ(Run({"rename", "--format=%2", "--files-from", (state_.Path() / "list.txt").string()}).status, 0);
  int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  int errors = open(ptsname(terminal), O_RDWR | O_NOCTTY);
  ASSERT_GE(errors, 0);
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  fcntl(output[1], F_SETPIPE_SZ, 4096);
  pid_t child = StartQuillory({"undo"}, music_.Path(), output[1], {"XDG_STATE_HOME=" + state_.Path().string()}, errors);
  close(output[1]);
  close(errors);
  // Held up once the pipe is full; a second and more later its next move shows the count.
  int queued = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (queued < 2048 && std::chrono::steady_clock::now() < deadline) {
    ioctl(output[0], FIONREAD, &queued);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  std::string rows, shown;
  char block[4096];
  for (ssize_t got; (got = read(output[0], block, sizeof block)) > 0;) rows.append(block, static_cast<size_t>(got));
  int status = 0;
  waitpid(child, &status, 0);
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  for (ssize_t got; (got = read(terminal, block, sizeof block)) > 0;) shown.append(block, static_cast<size_t>(got));
  close(terminal);
  close(output[0]);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(shown.find(" of 2000 files moved"), std::string::npos) << shown;
  EXPECT_NE(shown.find("2000 moved back, 0 left"), std::string::npos) << shown;
  EXPECT_EQ(rows.find("files moved"), std::string::npos);
}

}  // namespace
