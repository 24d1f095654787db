// Sets (.rsn, .rar, .7z, .zip) as a user names them: a row a member, read in place.
#include <gtest/gtest.h>

#include "music_folder_fixture.h"
#include "tests/core/samples.h"
#include "tests/core/spc_files.h"
#include "tests/sets/set_fixtures.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

class SetsEndToEnd : public MusicFolderRun {
 protected:
  // Gives one string per JSON row, the values in the order of `keys`: {"original", "status"}
  // yields "loose.spc|moved".
  static std::vector<std::string> Lines(const std::string& out, std::initializer_list<const char*> keys) {
    return JoinedValues(out, keys, "|", "-");
  }
};

// A member that is no SPC still gets its row and a line on standard error, and the status stays 0.
// The 15 bytes in the message are the length of info.txt's text with its line end.
TEST_F(SetsEndToEnd, EachMemberIsARowShownBehindItsSet) {
  SetMembers members = ThreeSongs();
  members.push_back({"info.txt", "dumped by hand\n"});
  MakeRarSet(music_.Path(), "Chrono Trigger.rsn", members);
  // Both sets now hold a ct-101.spc with the same title. Both rows may show "A Premonition.spc"
  // because the members of a set go into a folder of that set, so the two names do not clash.
  auto other = ThreeSongs()[0];
  other.second.back() ^= 1;  // another dump of the song: not a copy
  MakeZipSet(music_.Path(), "Other.zip", {other});
  Outcome outcome = Run({"preview", "--format", "%2", "Chrono Trigger.rsn", "Other.zip"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "Original                       Renamed\n"
            "Chrono Trigger.rsn/ct-101.spc  A Premonition.spc\n"
            "Chrono Trigger.rsn/ct-102.spc  Chrono Trigger.spc\n"
            "Chrono Trigger.rsn/ct-103.spc  Morning Sunlight.spc\n"
            "Chrono Trigger.rsn/info.txt    * Not an SPC\n"
            "Other.zip/ct-101.spc           A Premonition.spc\n");
  EXPECT_EQ(outcome.err, "quillory: '" + music_.Name("Chrono Trigger.rsn") +
                             "': 'info.txt' is not an SPC file: it is too short (15 bytes; an SPC file has at "
                             "least 66048)\n");
}

// The folder inside the archive stays in `original` and `member`, which say where the song is read
// from, but is dropped from `newFile`. Both archives are called "set", so both new files lie in
// the one folder "set/".
TEST_F(SetsEndToEnd, JsonNamesTheArchiveAndTheMember) {
  // A member's name in UTF-8, as a set made on a Japanese system holds it.
  MakeZipSet(music_.Path(), "set.zip", {{"曲/ct-101.spc", ThreeSongs()[0].second}});
  Make7zSet(music_.Path(), "set.7z", {ThreeSongs()[1]});
  Outcome outcome = Run({"preview", "--json", "--format", "%2", "set.zip", "set.7z"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(Lines(outcome.out, {"original", "file", "member", "newFile", "status"}),
            (std::vector<std::string>{
                "set.zip/曲/ct-101.spc|" + music_.Name("set.zip") + "|曲/ct-101.spc|" + music_.Name("set/") +
                    "A Premonition.spc|named",
                "set.7z/ct-102.spc|" + music_.Name("set.7z") + "|ct-102.spc|" + music_.Name("set/") +
                    "Chrono Trigger.spc|named"}));
}

// The zip is absent from both listings, although naming it outright would read it. The recursive
// run also shows that the extension is matched whatever its case (deep.RSN), and that `original`
// starts at the set's name, without the folders above it.
TEST_F(SetsEndToEnd, AFolderStandsForItsRsnSetsAndNotItsOtherArchives) {
  fs::create_directories(music_.Path() / "games" / "more");
  MakeRarSet(music_.Path() / "games", "ct.rsn", {ThreeSongs()[0]});
  MakeZipSet(music_.Path() / "games", "left out.zip", {ThreeSongs()[1]});
  MakeRarSet(music_.Path() / "games" / "more", "deep.RSN", {ThreeSongs()[2]});
  Outcome flat = Run({"preview", "--json", "games"});
  EXPECT_EQ(Lines(flat.out, {"original"}), (std::vector<std::string>{"ct.rsn/ct-101.spc"}));
  Outcome deep = Run({"preview", "--json", "-r", "games"});
  EXPECT_EQ(Lines(deep.out, {"original"}),
            (std::vector<std::string>{"ct.rsn/ct-101.spc", "deep.RSN/ct-103.spc"}));
}

TEST_F(SetsEndToEnd, ASetThatCannotBeReadIsOneRowAndTheOthersGoOn) {
  RarArchive damaged;
  for (const auto& [name, bytes] : ThreeSongs()) damaged.members.push_back({name, {bytes.begin(), bytes.end()}});
  // Spoils the second member, ct-102.spc. The sound ct-101.spc before it must not appear either: a
  // set is read whole or not at all, so the table has one row for it.
  damaged.members[1].wrongCrc = true;
  MakeRarSet(music_.Path(), "damaged.rsn", damaged);
  MakeRarSet(music_.Path(), "good.rsn", {ThreeSongs()[2]});
  Outcome outcome = Run({"preview", "--format", "%2", "damaged.rsn", "good.rsn"});
  // The status is 1 for the unreadable set even though good.rsn was previewed in the same run.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "Original             Renamed\n"
            "damaged.rsn          * Set cannot be read\n"
            "good.rsn/ct-103.spc  Morning Sunlight.spc\n");
  EXPECT_EQ(outcome.err, "quillory: '" + music_.Name("damaged.rsn") +
                             "': 'ct-102.spc': the member's data fails its check (the set is damaged); nothing of "
                             "the set is read\n");
  // In JSON the row's `member` is the one that failed its check, so a script can tell which part
  // of the archive is bad.
  Outcome json = Run({"preview", "--json", "damaged.rsn"});
  EXPECT_EQ(Lines(json.out, {"file", "member", "status"}),
            (std::vector<std::string>{music_.Name("damaged.rsn") + "|ct-102.spc|setUnreadable"}));
}

// Uses a sample archive instead of one made by the fixtures, and is skipped where the sample's
// folder is absent. The two members looked for are pictures, so the test is about listing and
// measuring members, not about tags; a set without a song to name still ends with status 0.
TEST_F(SetsEndToEnd, ARealSolidCompressedRarIsReadInPlace) {
  SKIP_WITHOUT_FOLDER(fs::path(RealSolidRar()).parent_path().string());
  Outcome outcome = Run({"preview", RealSolidRar()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("libarchive-rar4-solid.rar/testfile.png  * Not an SPC\n"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.err.find("'testfile.jpg' is not an SPC file: it is too short (220 bytes"), std::string::npos)
      << outcome.err;
}

TEST_F(SetsEndToEnd, TagsShowEachMember) {
  MakeRarSet(music_.Path(), "ct.rsn", {ThreeSongs()[0]});
  Outcome outcome = Run({"tags", "ct.rsn"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // The first line is the heading: the set's full path with the member's name joined on as if the
  // set were a folder.
  EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')), music_.Name("ct.rsn/ct-101.spc"));
  EXPECT_NE(outcome.out.find("A Premonition"), std::string::npos);
}

}  // namespace

namespace {

// Sets unpacked by rename, and taken back by undo.
class UnpackEndToEnd : public SetsEndToEnd {
 protected:
  // The set's bytes are read back as soon as it is made, before a command runs, so that later
  // comparisons are against the untouched archive.
  void SetUp() override {
    members_ = ThreeSongs();
    members_.push_back({"info.txt", "dumped by hand\n"});
    set_ = MakeRarSet(music_.Path(), "Chrono Trigger.rsn", members_);
    setBytes_ = ReadFile(set_);
  }
  // Compares inside EXPECT_TRUE because EXPECT_EQ would print both archives' bytes on a failure.
  void ExpectSetUntouched() { EXPECT_TRUE(ReadFile(set_) == setBytes_) << "the set changed"; }

  // The three songs are at 0 to 2 and info.txt, which is no SPC, at 3; the tests compare unpacked
  // files with these bytes by index.
  SetMembers members_;
  std::string set_;
  std::string setBytes_;
};

TEST_F(UnpackEndToEnd, RenameMakesEachSongBesideTheSetAndUndoTakesThemBack) {
  Outcome outcome = Run({"rename", "--format", "%2", "Chrono Trigger.rsn"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("Chrono Trigger.rsn/ct-101.spc  A Premonition.spc     unpacked"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.err.find("0 renamed, 3 unpacked, 1 left as they are, 0 failed"), std::string::npos) << outcome.err;
  Tree tree = TreeOf(music_.Path());
  // Five entries: the set, its new folder and three songs; info.txt is not unpacked without
  // --all-files. The size is checked before the lookups below because operator[] on a map adds an
  // entry for a missing key, which would hide a missing file.
  EXPECT_EQ(tree.size(), 5u);
  EXPECT_EQ(tree["Chrono Trigger"], "/");
  EXPECT_TRUE(tree["Chrono Trigger/A Premonition.spc"] == members_[0].second);
  EXPECT_TRUE(tree["Chrono Trigger/Chrono Trigger.spc"] == members_[1].second);
  EXPECT_TRUE(tree["Chrono Trigger/Morning Sunlight.spc"] == members_[2].second);
  ExpectSetUntouched();
  // The journal counts unpacked files apart from moved ones, so this batch reads as 0 moved.
  Outcome history = Run({"history"});
  EXPECT_NE(history.out.find("0 moved, 3 unpacked  "), std::string::npos) << history.out;
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_NE(undo.err.find("(0 moved, 3 unpacked)"), std::string::npos) << undo.err;
  EXPECT_NE(undo.err.find("0 left; 3 unpacked files removed\n"), std::string::npos) << undo.err;
  // The whole tree is compared, so the folder that the renaming made must be gone too, not just
  // the songs in it.
  EXPECT_EQ(TreeOf(music_.Path()), (Tree{{"Chrono Trigger.rsn", setBytes_}}));
}

TEST_F(UnpackEndToEnd, UndoKeepsAndNamesAMadeFileThatChanged) {
  ASSERT_EQ(Run({"rename", "--format", "%2", "Chrono Trigger.rsn"}).status, 0);
  // Changes one of the three made files, so undo may remove the other two but must keep this one,
  // which now holds something the set cannot give back.
  WriteFile(music_.Path() / "Chrono Trigger" / "Chrono Trigger.spc", "edited since\n");
  Outcome undo = Run({"undo"});
  EXPECT_NE(undo.out.find("Chrono Trigger.spc"), std::string::npos) << undo.out;
  EXPECT_NE(undo.err.find("2 unpacked files removed, 1 kept (changed since they were made)"), std::string::npos)
      << undo.err;
  // The set's folder survives here because the kept file is still in it.
  EXPECT_EQ(TreeOf(music_.Path()), (Tree{{"Chrono Trigger", "/"},
                                          {"Chrono Trigger/Chrono Trigger.spc", "edited since\n"},
                                          {"Chrono Trigger.rsn", setBytes_}}));
}

TEST_F(UnpackEndToEnd, FoldersComeFromTheFormatBelowTheSetsOwnFolder) {
  // With --folders the format's own folder takes the place of the set's: "%4/%2" puts ct-103.spc
  // at "Mitsuda/Morning Sunlight.spc", directly beside the archive.
  Outcome outcome = Run({"rename", "--folders", "--format", "%4/%2", "Chrono Trigger.rsn"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  Tree tree = TreeOf(music_.Path());
  EXPECT_EQ(tree["Mitsuda"], "/");
  EXPECT_TRUE(tree["Mitsuda/Morning Sunlight.spc"] == members_[2].second);
  EXPECT_EQ(tree.count("Chrono Trigger"), 0u) << "no folder named after the set";
  ExpectSetUntouched();
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(TreeOf(music_.Path()), (Tree{{"Chrono Trigger.rsn", setBytes_}}));
}

// Without --folders, --into holds each set's folder (made with its missing parents); a
// file named beside the sets keeps its own folder; undo takes all of it back.
TEST_F(UnpackEndToEnd, IntoWithoutFoldersHoldsEachSetsFolder) {
  WriteFile(music_.Path() / "loose.spc", SpcBytes({"Loose", "Other", "", "", ""}));
  MakeZipSet(music_.Path(), "More.zip", {{"x.spc", SpcBytes({"Extra", "More", "", "", ""})}});
  // Taken after the loose file and the second set are written, so that undo is measured against
  // the full starting folder, and "library" has to vanish along with "library/new".
  const Tree before = TreeOf(music_.Path());
  Outcome outcome =
      Run({"rename", "--into", "library/new", "--format", "%2", "Chrono Trigger.rsn", "More.zip", "loose.spc"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  Tree tree = TreeOf(music_.Path());
  EXPECT_TRUE(tree["library/new/Chrono Trigger/A Premonition.spc"] == members_[0].second);
  EXPECT_TRUE(tree["library/new/Chrono Trigger/Morning Sunlight.spc"] == members_[2].second);
  EXPECT_EQ(tree.count("library/new/More/Extra.spc"), 1u);
  // The loose file is renamed where it stands, from loose.spc to Loose.spc; --into did not move
  // it.
  EXPECT_EQ(tree.count("Loose.spc"), 1u);
  EXPECT_EQ(tree.count("Chrono Trigger"), 0u) << "nothing beside the set";
  ExpectSetUntouched();
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(TreeOf(music_.Path()), before);

  // Undo has given loose.spc its old name back, so it can be named again. With neither a set nor
  // --folders there is nothing for --into to hold, and the command is refused with status 2
  // instead of ignoring the option.
  Outcome plain = Run({"preview", "--into", "library", "--format", "%2", "loose.spc"});
  EXPECT_EQ(plain.status, 2);
  EXPECT_NE(plain.err.find("--into needs --folders, or a set named"), std::string::npos) << plain.err;
}

// With --folders, a member that is no SPC file has no tags for the format's folders: it
// goes into its set's folder (beside the set, or below --into) under its own name.
TEST_F(UnpackEndToEnd, FoldersWithAllFilesPutTheOtherMembersInTheSetsFolder) {
  // The song repeats one in Chrono Trigger.rsn byte for byte and would get the same path under
  // Mitsuda, yet the run must still end with status 0. The picture's name has both a folder and a
  // ':' in it.
  MakeZipSet(music_.Path(), "Other.zip", {ThreeSongs()[2], {"Scans/cover:1.jpg", "JPEG"}});
  struct Case {
    std::vector<std::string> into;
    std::string folder;
  };
  // The same checks run twice, first beside the sets and then below library/; the undo at the end
  // of a round clears its files away before the next.
  for (const Case& c : {Case{{}, ""}, Case{{"--into", "library"}, "library/"}}) {
    std::vector<std::string> arguments{"rename", "--folders", "--all-files", "--format", "%4/%2"};
    arguments.insert(arguments.end(), c.into.begin(), c.into.end());
    arguments.insert(arguments.end(), {"Chrono Trigger.rsn", "Other.zip"});
    Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    Tree tree = TreeOf(music_.Path());
    EXPECT_TRUE(tree[c.folder + "Mitsuda/Morning Sunlight.spc"] == members_[2].second) << c.folder;
    EXPECT_EQ(tree[c.folder + "Chrono Trigger/info.txt"], "dumped by hand\n") << c.folder;
    EXPECT_EQ(tree.count(c.folder + "Other/Scans"), 0u) << "no folder of a member's name";
    EXPECT_EQ(tree.count(c.folder + "Scans"), 0u) << "no folder of a member's name";
    // Looks for the picture by its contents, so the test does not depend on how the ':' in its
    // name is written. Exactly one such file may be in the folder of Other.zip.
    EXPECT_EQ(std::count_if(tree.begin(), tree.end(), [&](const auto& file) {
                return file.first.starts_with(c.folder + "Other/") && file.second == "JPEG";
              }),
              1) << c.folder;
    ExpectSetUntouched();
    ASSERT_EQ(Run({"undo"}).status, 0);
    EXPECT_EQ(TreeOf(music_.Path()).count("Mitsuda"), 0u);
  }
}

TEST_F(UnpackEndToEnd, AllFilesWritesTheOtherMembersUnderTheirOwnNamesMadeSafe) {
  members_.push_back({"Extras/../cover .jpg", "JPEG"});  // refused: a name leading out
  // A separate archive made from the longer member list; the set from SetUp was written earlier
  // and does not hold the refused member.
  MakeRarSet(music_.Path(), "bad.rsn", members_);
  SetMembers other = ThreeSongs();
  other.push_back({"Extras/read me.txt", "notes\n"});
  MakeZipSet(music_.Path(), "Other.zip", other);
  Outcome outcome = Run({"rename", "--all-files", "--format", "%2", "Other.zip", "bad.rsn"});
  // One refused name costs bad.rsn all its members, good songs included, so no folder "bad" is
  // made. Other.zip is still unpacked, and the status is 1 for the set that failed.
  EXPECT_EQ(outcome.status, 1);
  Tree tree = TreeOf(music_.Path());
  EXPECT_EQ(tree["Other/read me.txt"], "notes\n") << "in the set's folder, not in a folder of the member's name";
  EXPECT_EQ(tree.count("Other/Extras"), 0u);
  EXPECT_EQ(tree.count("bad"), 0u);
  EXPECT_NE(outcome.err.find("'Extras/../cover .jpg': the member's name would lead out of its folder"),
            std::string::npos)
      << outcome.err;
}

TEST_F(UnpackEndToEnd, AFileOfTheNameIsNeverReplaced) {
  fs::create_directory(music_.Path() / "Chrono Trigger");
  WriteFile(music_.Path() / "Chrono Trigger" / "A Premonition.spc", "mine\n");
  Outcome skip = Run({"rename", "--format", "%2", "Chrono Trigger.rsn"});
  // The four members add up: two songs unpacked, info.txt left as it is, and the song whose name
  // is taken skipped.
  EXPECT_NE(skip.err.find("2 unpacked, 1 left as they are, 1 skipped"), std::string::npos) << skip.err;
  EXPECT_EQ(ReadFile(music_.Path() / "Chrono Trigger" / "A Premonition.spc"), "mine\n");
  // Clears the two unpacked songs before the next run, which would otherwise find their bytes
  // already there and report them as duplicates.
  ASSERT_EQ(Run({"undo"}).status, 0);
  Outcome suffix = Run({"rename", "--format", "%2", "--on-conflict", "suffix", "Chrono Trigger.rsn"});
  EXPECT_EQ(suffix.status, 0) << suffix.err;
  // With --on-conflict suffix the song gets the number 2 beside the file that holds its name, and
  // that file keeps its own contents.
  EXPECT_TRUE(ReadFile(music_.Path() / "Chrono Trigger" / "A Premonition (2).spc") == members_[0].second);
  EXPECT_EQ(ReadFile(music_.Path() / "Chrono Trigger" / "A Premonition.spc"), "mine\n");
  ASSERT_EQ(Run({"undo"}).status, 0);
  // The folder was there before the renaming, so undo leaves it along with the user's file and
  // removes just the numbered song.
  EXPECT_EQ(TreeOf(music_.Path()), (Tree{{"Chrono Trigger", "/"},
                                          {"Chrono Trigger/A Premonition.spc", "mine\n"},
                                          {"Chrono Trigger.rsn", setBytes_}}));
  ExpectSetUntouched();
}

// A member with the bytes of a file already unpacked, or of an earlier member, is a copy:
// told and left, never made again under a number.
TEST_F(UnpackEndToEnd, AMemberRepeatingAFileOrAnotherMemberIsADuplicate) {
  ASSERT_EQ(Run({"rename", "--format", "%2", "Chrono Trigger.rsn"}).status, 0);
  const Tree unpacked = TreeOf(music_.Path());
  // Two members with the bytes of ct-101.spc, one under the same name and one under another, so
  // the match must come from the contents and not from the name.
  MakeZipSet(music_.Path(), "Copies.zip", {members_[0], {"again.spc", members_[0].second}});
  // Asks for suffixes on purpose: a copy must be recognised before a clash of names is settled, or
  // the second run would make "A Premonition (2).spc" and its like.
  Outcome again = Run({"rename", "--json", "--format", "%2", "--on-conflict", "suffix", "Chrono Trigger.rsn",
                       "Copies.zip"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Lines(again.out, {"original", "status"}),
            (std::vector<std::string>{"Chrono Trigger.rsn/ct-101.spc|duplicate", "Chrono Trigger.rsn/ct-102.spc|duplicate",
                                      "Chrono Trigger.rsn/ct-103.spc|duplicate", "Chrono Trigger.rsn/info.txt|notSpc",
                                      "Copies.zip/ct-101.spc|duplicate", "Copies.zip/again.spc|duplicate"}));
  // With Copies.zip alone, again.spc can still be traced to the earlier member of its own set, and
  // the table names that member.
  Outcome preview = Run({"preview", "--format", "%2", "Copies.zip"});
  EXPECT_NE(preview.out.find("same contents as ct-101.spc"), std::string::npos)
      << preview.out;
  Tree now = TreeOf(music_.Path());
  // The archive was added after the snapshot, so it is taken out before comparing. What remains
  // must be equal, which also rules out a new folder "Copies".
  now.erase("Copies.zip");
  EXPECT_EQ(now, unpacked);
}

TEST_F(UnpackEndToEnd, ASetFilesAndAnotherSetInOneBatch) {
  WriteFile(music_.Path() / "loose.spc", SpcBytes({"Loose", "Other", "", "", ""}));
  MakeZipSet(music_.Path(), "More.zip", {{"x.spc", SpcBytes({"Extra", "More", "", "", ""})}});
  // A moved file and two unpacked sets go into one batch; the rows follow the order of the
  // arguments, and info.txt keeps its place among them.
  Outcome outcome = Run({"rename", "--json", "--format", "%2", "loose.spc", "Chrono Trigger.rsn", "More.zip"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(Lines(outcome.out, {"original", "status"}),
            (std::vector<std::string>{"loose.spc|moved", "Chrono Trigger.rsn/ct-101.spc|unpacked",
                                      "Chrono Trigger.rsn/ct-102.spc|unpacked", "Chrono Trigger.rsn/ct-103.spc|unpacked",
                                      "Chrono Trigger.rsn/info.txt|notSpc", "More.zip/x.spc|unpacked"}));
  EXPECT_TRUE(fs::exists(music_.Path() / "Loose.spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "More" / "Extra.spc"));
  // A single undo reverses the whole batch: it moves the loose file back and removes both sets'
  // folders.
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_TRUE(fs::exists(music_.Path() / "loose.spc"));
  EXPECT_FALSE(fs::exists(music_.Path() / "More"));
  EXPECT_FALSE(fs::exists(music_.Path() / "Chrono Trigger"));
}

}  // namespace
