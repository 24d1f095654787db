// edit as a user runs it, with a scripted editor in place of a person.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "quillory_process.h"
#include "tests/core/spc_files.h"
#include "tests/sets/set_fixtures.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

std::string Song(const std::string& song) { return SpcBytes({.song = song}); }

// The scripted editor's command line: its actions, then the list's path given by edit.
std::string Editor(const std::vector<std::string>& actions) {
  std::string command = "'" QUILLORY_SCRIPT_EDITOR "'";
  for (const std::string& action : actions) command += " '" + action + "'";
  return command;
}

class EditEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    Write("1.spc", Song("One"));
    Write("2.spc", Song("Two"));
    Write("3.spc", Song("Three"));
    before_ = Snapshot();
  }

  // edit of the three files with %2 as the format, under `editor`, or `more` arguments.
  Outcome Edit(const std::string& editor, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"edit", "--format=%2"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    if (more.empty()) arguments.insert(arguments.end(), {"1.spc", "2.spc", "3.spc"});
    return Run(arguments, {"EDITOR=" + editor, "VISUAL"});
  }
  Outcome Run(const std::vector<std::string>& arguments, EnvironmentChanges changes = {}) {
    changes.insert(changes.begin(), {"XDG_STATE_HOME=" + state_.Path().string(), "TMPDIR=" + temp_.Path().string()});
    return RunQuillory(arguments, music_.Path(), "", changes);
  }

  void Write(const std::string& name, const std::string& bytes) { WriteFile(music_.Path() / name, bytes); }
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : FileNames(music_.Path())) files[name] = ReadFile(music_.Path() / name);
    return files;
  }
  std::vector<std::string> Names() const { return FileNames(music_.Path()); }
  std::vector<std::string> Lists() const { return FileNames(temp_.Path()); }
  std::string Recorded() const { return (record_.Path() / "list").string(); }

  TempFolder music_;
  TempFolder state_;
  TempFolder temp_;
  TempFolder record_;
  std::map<std::string, std::string> before_;
};

// The list holds every row's name as the preview gives it; the one line changed renames
// its file so, the others as the preview said; undo takes the batch back.
TEST_F(EditEndToEnd, OneLineChangedRenamesAsPreviewedButThatOne) {
  Outcome edit = Edit(Editor({"--record", Recorded(), "--replace", "\tTwo.spc\t=\tDeux\t"}));
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Deux.spc", "One.spc", "Three.spc"}));
  EXPECT_NE(edit.out.find("\n2.spc     Deux.spc   moved\n"), std::string::npos) << edit.out;
  EXPECT_EQ(edit.err, "quillory: 3 renamed, 0 left as they are, 0 failed\n");

  // The list was the user's alone, in the temporary folder, and is gone after the batch.
  std::istringstream recorded(ReadFile(Recorded()));
  std::string path, mode;
  std::getline(recorded, path);
  std::getline(recorded, mode);
  std::string list(std::istreambuf_iterator<char>(recorded), {});
  EXPECT_EQ(fs::path(path).parent_path(), temp_.Path());
  EXPECT_EQ(mode, "600");
  EXPECT_TRUE(Lists().empty());
  EXPECT_EQ(list.rfind("# quillory edit: one line a file.", 0), 0u) << list;
  EXPECT_NE(list.find("\n1\tOne.spc\t# 1.spc\n2\tTwo.spc\t# 2.spc\n3\tThree.spc\t# 3.spc\n"), std::string::npos) << list;

  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(Snapshot(), before_);
}

// Every refusal moves nothing, names its line, and keeps the edited list for --from.
TEST_F(EditEndToEnd, RefusalsMoveNothingAndKeepTheList) {
  struct Case {
    std::vector<std::string> actions;
    std::string said;  // behind the list's path
  };
  const Case cases[] = {
      {{"--delete-line", "12"}, ": the list holds 2 of its 3 rows"},
      {{"--replace", "\tTwo.spc\t=\tOne.spc\t"}, ":12: line 11 gives the same name 'One.spc'"},
      {{"--replace", "\tTwo.spc\t=\t \t"}, ":12: the name is empty"},
      {{"--replace", "\tTwo.spc\t=\tsub/Two\t"}, ":12: a '/' would take the file out of its folder"},
      {{"--replace", "\tTwo.spc\t=\t..\t"}, ":12: '..' is no name in the folder"},
      {{"--replace", "2\tTwo.spc\t=Two.spc\t"}, ":12: not a row's line"},
      {{"--replace", "2\tTwo.spc\t=4\tTwo.spc\t"}, ":12: there is no row 4"},
      {{"--replace", "\tTwo.spc\t=\tCON\t"}, ""},  // a device's name on Windows alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions.back());
    for (const std::string& name : Lists()) fs::remove(temp_.Path() / name);
    Outcome edit = Edit(Editor(c.actions));
    if (c.said.empty()) {  // here a plain name
      ASSERT_EQ(edit.status, 0) << edit.err;
      ASSERT_EQ(Run({"undo"}).status, 0);
      continue;
    }
    EXPECT_EQ(edit.status, 1);
    EXPECT_EQ(edit.out, "");
    EXPECT_EQ(Snapshot(), before_);
    ASSERT_EQ(Lists().size(), 1u);
    const std::string list = (temp_.Path() / Lists()[0]).string();
    EXPECT_NE(edit.err.find("quillory: " + list + c.said), std::string::npos) << edit.err;
    EXPECT_NE(edit.err.find("quillory: nothing was moved; the list is kept in " + list +
                            ": mend it and run 'quillory edit --from " + list + "' with the same files and options\n"),
              std::string::npos)
        << edit.err;
  }
}

// A list an editor filled with a thousand stray lines is refused in a screenful: its first
// faulty lines are named, the rest counted.
TEST_F(EditEndToEnd, AListOfManyStrayLinesIsToldInAScreenful) {
  std::string stray;
  for (int i = 0; i < 1000; ++i) stray += "stray\n";
  const fs::path pair = record_.Path() / "pair";
  WriteFile(pair, "3\tThree.spc\t# 3.spc\n=3\tThree.spc\t# 3.spc\n" + stray);
  Outcome edit = Edit(Editor({"--replace-from", pair.string()}));
  EXPECT_EQ(edit.status, 1);
  EXPECT_EQ(Snapshot(), before_);
  ASSERT_EQ(Lists().size(), 1u);
  const std::string list = (temp_.Path() / Lists()[0]).string();
  EXPECT_NE(edit.err.find("quillory: " + list + ":14: not a row's line"), std::string::npos) << edit.err;
  EXPECT_NE(edit.err.find("quillory: " + list + ":33: not a row's line"), std::string::npos) << edit.err;
  EXPECT_EQ(edit.err.find(":34: "), std::string::npos) << edit.err;
  EXPECT_NE(edit.err.find("quillory: " + list + ": and 980 more lines it cannot take\n"), std::string::npos)
      << edit.err;
  EXPECT_NE(edit.err.find("quillory: nothing was moved; the list is kept in " + list), std::string::npos);
  EXPECT_LT(std::count(edit.err.begin(), edit.err.end(), '\n'), 30);
}

// A journal that cannot be written moves nothing after the editor, and the edited list is
// kept and named for --from (edit has no --no-journal to offer).
TEST_F(EditEndToEnd, AJournalThatCannotBeWrittenKeepsTheEditedList) {
  const fs::path state = record_.Path() / "state";
  WriteFile(state, "a file where the journal's folder would be");
  Outcome edit = Run({"edit", "--format=%2", "1.spc", "2.spc", "3.spc"},
                     {"EDITOR=" + Editor({"--replace", "\tTwo.spc\t=\tDeux\t"}), "VISUAL", "XDG_STATE_HOME=" + state.string()});
  EXPECT_EQ(edit.status, 1);
  EXPECT_EQ(Snapshot(), before_);
  EXPECT_NE(edit.err.find("cannot write the journal of the batch"), std::string::npos) << edit.err;
  EXPECT_EQ(edit.err.find("--no-journal"), std::string::npos) << edit.err;
  ASSERT_EQ(Lists().size(), 1u);
  const fs::path list = temp_.Path() / Lists()[0];
  EXPECT_NE(ReadFile(list).find("2\tDeux\t"), std::string::npos);
  EXPECT_NE(edit.err.find("the list is kept in " + list.string() + ": run 'quillory edit --from " + list.string() + "'"),
            std::string::npos)
      << edit.err;

  Outcome from = Edit("x", {"--from", list.string(), "1.spc", "2.spc", "3.spc"});
  ASSERT_EQ(from.status, 0) << from.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Deux.spc", "One.spc", "Three.spc"}));
}

// The kept list, mended, is taken by --from, which opens no editor and keeps the user's file.
TEST_F(EditEndToEnd, AKeptListMendedIsTakenFrom) {
  Outcome refused = Edit(Editor({"--replace", "\tTwo.spc\t=\tOne\t"}));
  ASSERT_EQ(refused.status, 1) << refused.err;
  ASSERT_EQ(Lists().size(), 1u);
  const fs::path list = temp_.Path() / Lists()[0];
  std::string text = ReadFile(list);
  text.replace(text.find("2\tOne\t"), 6, "2\tDeux\t");
  WriteFile(list, text);
  Outcome from = Edit("quillory-no-editor-is-run", {"--from", list.string(), "1.spc", "2.spc", "3.spc"});
  ASSERT_EQ(from.status, 0) << from.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Deux.spc", "One.spc", "Three.spc"}));
  EXPECT_TRUE(fs::exists(list));

  // The same list again is one of another preview: its files bear other names now.
  Outcome again = Edit("x", {"--from", list.string(), "One.spc", "Deux.spc", "Three.spc"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find(":10: the list was written for another preview"), std::string::npos) << again.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Deux.spc", "One.spc", "Three.spc"}));

  Outcome missing = Edit("x", {"--from", (temp_.Path() / "none.txt").string(), "1.spc"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the list '" + (temp_.Path() / "none.txt").string() + "'"),
            std::string::npos)
      << missing.err;
}

// An editor that fails, or a list left as it was, moves nothing and says so.
TEST_F(EditEndToEnd, AFailingOrUnchangedEditorMovesNothing) {
  struct Case {
    std::string editor;
    std::string said;
    bool kept;  // the list stays for --from
  };
  const Case cases[] = {
      {Editor({"--replace", "\tTwo.spc\t=\tDeux\t", "--exit", "3"}), "quillory: the editor ended with status 3: nothing was moved; the list is kept in ", true},
      {Editor({}), "quillory: the list was left as it was: nothing was moved (an editor that returns at once", false},
      {Editor({"--crlf", "1"}), "quillory: the list was left as it was: nothing was moved", false},
      {"quillory-no-such-editor -f", "quillory: cannot start the editor 'quillory-no-such-editor': No such file or directory; nothing was moved (VISUAL or EDITOR names the editor)\n", false},
      {"vi; rm -rf ~", "quillory: the editor's command 'vi; rm -rf ~' cannot be run: it holds ';', which only a shell would understand; nothing was moved", false},
      {"sh -c 'kill -KILL $$'", "quillory: the editor was ended by signal 9: nothing was moved", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    for (const std::string& name : Lists()) fs::remove(temp_.Path() / name);
    Outcome edit = Edit(c.editor);
    EXPECT_EQ(edit.status, 1);
    EXPECT_EQ(edit.out, "");
    EXPECT_EQ(edit.err.rfind(c.said, 0), 0u) << edit.err;
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_EQ(Lists().size(), c.kept ? 1u : 0u);
  }
}

// A status row is a comment that may be given a name; a row set back to its old name, or
// put behind a '#', is left as it is.
TEST_F(EditEndToEnd, StatusRowsNamedAndRowsLeft) {
  Write("4.spc", SpcBytes({.game = "No song"}));
  Outcome edit = Run({"edit", "--format=%2", "1.spc", "2.spc", "3.spc", "4.spc"},
                     {"EDITOR=" + Editor({"--record", Recorded(), "--replace", "#4\t* ID666 tag did not contain any information\t=4\tNamed\t",
                                          "--replace", "\tTwo.spc\t=\t2.spc\t", "--replace", "\n3\t=\n#3\t"})});
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"2.spc", "3.spc", "Named.spc", "One.spc"}));
  EXPECT_EQ(edit.out,
            "Original  Renamed    Result\n"
            "1.spc     One.spc    moved\n"
            "2.spc     2.spc      already so named\n"
            "3.spc     3.spc      already so named\n"
            "4.spc     Named.spc  moved\n");
  EXPECT_EQ(edit.err, "quillory: 2 renamed, 2 left as they are, 0 failed\n");
  EXPECT_NE(ReadFile(Recorded()).find("\n#4\t* ID666 tag did not contain any information\t# 4.spc\n"), std::string::npos);
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"1.spc", "2.spc", "3.spc", "4.spc"}));
}

// The edited names meet rename's checks: a file of the name is skipped, and with --folders
// a '/' makes a folder that undo removes again.
TEST_F(EditEndToEnd, EditedNamesMeetRenamesChecks) {
  Write("Taken.spc", Song("Taken"));
  Outcome skipped = Edit(Editor({"--replace", "\tTwo.spc\t=\tTaken\t"}));
  EXPECT_EQ(skipped.status, 0) << skipped.err;
  EXPECT_NE(skipped.err.find("1 row wants a new name that another row or an existing file has"), std::string::npos)
      << skipped.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"2.spc", "One.spc", "Taken.spc", "Three.spc"}));
  ASSERT_EQ(Run({"undo"}).status, 0);

  Outcome folders = Edit(Editor({"--replace", "\tTwo.spc\t=\tdisc 2/Two\t"}), {"--folders", "1.spc", "2.spc", "3.spc"});
  ASSERT_EQ(folders.status, 0) << folders.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "disc 2" / "Two.spc"));
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_FALSE(fs::exists(music_.Path() / "disc 2"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"1.spc", "2.spc", "3.spc", "Taken.spc"}));
}

// A Japanese name typed where each file's code page is chosen lands as typed.
TEST_F(EditEndToEnd, AJapaneseNameUnderAuto) {
  const std::string name = "\xE3\x81\x8F\xE3\x82\x8D\xE3\x81\xAE";  // くろの
  Outcome edit = Run({"edit", "--encoding", "auto", "--format=%2", "1.spc", "2.spc", "3.spc"},
                     {"EDITOR=" + Editor({"--replace", "\tTwo.spc\t=\t" + name + "\t"})});
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_TRUE(fs::exists(music_.Path() / (name + ".spc")));
  ASSERT_EQ(Run({"undo"}).status, 0);

  // A code page that cannot hold it refuses the name rather than write '?' for it.
  Outcome refused = Run({"edit", "--encoding", "WINDOWS-1252", "--format=%2", "1.spc", "2.spc", "3.spc"},
                        {"EDITOR=" + Editor({"--replace", "\tTwo.spc\t=\t" + name + "\t"})});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(":12: the name cannot be taken: File name has characters outside the code page\n"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(Snapshot(), before_);
}

// A set's members are not unpacked yet: an edit of a named member is refused before the
// editor opens, and a member without a name cannot be given one.
TEST_F(EditEndToEnd, ASetsMembersAreNotEdited) {
  MakeRarSet(music_.Path(), "ct.rsn", {ThreeSongs()[0]});
  Outcome named = Run({"edit", "--format=%2", "ct.rsn"}, {"EDITOR=" + Editor({"--record", Recorded()})});
  EXPECT_EQ(named.status, 1);
  EXPECT_NE(named.err.find("a set's members are not edited: unpack the set with rename; nothing was renamed"),
            std::string::npos)
      << named.err;
  EXPECT_FALSE(fs::exists(Recorded()));

  MakeRarSet(music_.Path(), "notes.rsn", {{"notes.spc", "not a sound file"}});
  Outcome unnamed = Run({"edit", "--format=%2", "1.spc", "notes.rsn"},
                        {"EDITOR=" + Editor({"--replace", "#2\t* Not an SPC\t=2\tNotes\t"})});
  EXPECT_EQ(unnamed.status, 1);
  EXPECT_NE(unnamed.err.find(":12: row 2 cannot be given a name: * Not an SPC\n"), std::string::npos) << unnamed.err;
  EXPECT_EQ(Snapshot().size(), before_.size() + 2);
  EXPECT_TRUE(fs::exists(music_.Path() / "1.spc"));
}

}  // namespace
