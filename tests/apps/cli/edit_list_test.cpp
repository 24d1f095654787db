/*
 * Checks that a list of new file names, written as text by WriteEditList and then edited, is read
 * back by ReadEditList as one edit per row, or as faults that name the offending lines. The tests
 * start from ThreeRows and change either the rows or the text before reading. Some texts are typed
 * without a header, which the reader accepts; the others come from WriteEditList. Faults are
 * compared as whole strings, so rewording a message means changing it here too. The two bare flags
 * passed to ReadEditList say whether a '/' may make folders, and whether names that differ only in
 * case count as one.
 */
#include "apps/cli/edit/edit_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using namespace quillory;

// Three rows of one folder: two with names, one with a status that may be named.
std::vector<ListedRow> ThreeRows() {
  // The first flag is false where the text before it is a status, which is why row 2 is written as
  // "#2" in kLines. Each call builds a new vector, so a test may change its rows without affecting
  // another.
  return {
      {"Intro.spc", true, true, "01.spc", "01.spc", "", "/m/01.spc"},
      {"* ID666 tag was missing some items", false, true, "02.spc", "02.spc", "", "/m/02.spc"},
      {"Ending.spc", true, true, "03.spc", "03.spc", "", "/m/03.spc"},
  };
}

// The rows' lines as the list writes them, after its header.
const std::string kLines =
    "1\tIntro.spc\t# 01.spc\n"
    "#2\t* ID666 tag was missing some items\t# 02.spc\n"
    "3\tEnding.spc\t# 03.spc\n";

// A list of no rows is all header, so this gives the header text without cutting it out of a
// longer list.
std::string Header(bool folders = false) { return WriteEditList({}, {.folders = folders}); }

// Counting line ends also gives the 1-based number of the header's last line: in a written list,
// row 1 of a single folder stands on the line after it.
std::size_t HeaderLines() {
  std::string header = Header();
  return static_cast<std::size_t>(std::count(header.begin(), header.end(), '\n'));
}

struct Outcome {
  RowEdit edit;
  // Compared for every row of an accepted list, so rows that are not renamed expect an empty name.
  std::string name;  // Renamed
};

struct EditCase {
  const char* what;
  // Passed to the reader with no header in front, so the line numbers in the faults count from 1
  // within this text.
  std::string lines;  // behind the header
  // Stays empty in the refused cases, where the loop never looks at it.
  std::vector<Outcome> rows;  // when taken
  std::vector<std::string> faults;  // "line: text"; empty: taken
  bool folders = false;
};

// Keeps the order of the faults, so the comparisons also fix which fault is reported first.
std::vector<std::string> FaultTexts(const ReadBackList& list) {
  std::vector<std::string> texts;
  for (const ListFault& fault : list.faults) texts.push_back(std::to_string(fault.line) + ": " + fault.text);
  return texts;
}

constexpr RowEdit kSame = RowEdit::Unchanged;
constexpr RowEdit kNew = RowEdit::Renamed;
// Left differs from Unchanged: the list offered a new name and the user turned it down. A status
// row still behind its '#' had none to turn down and stays Unchanged.
constexpr RowEdit kLeft = RowEdit::Left;

TEST(EditList, WrittenListReadsBackUnchanged) {
  std::string list = WriteEditList(ThreeRows(), {});
  EXPECT_EQ(list.substr(list.size() - kLines.size()), kLines);
  // Only the part before the preview line is compared, because that line holds the row count and
  // so differs between three rows and none.
  EXPECT_EQ(list.substr(0, list.find("# preview of ")), Header().substr(0, Header().find("# preview of ")));
  ReadBackList read = ReadEditList(list, ThreeRows(), false, false);
  EXPECT_TRUE(read.faults.empty());
  ASSERT_EQ(read.rows.size(), 3u);
  for (const EditedRow& row : read.rows) EXPECT_EQ(row.edit, kSame);
  EXPECT_EQ(read.rows[2].line, HeaderLines() + 3);
}

// Notepad's list: a byte-order mark and CRLF, written and read back so.
TEST(EditList, NotepadsByteOrderMarkAndCrlf) {
  std::string list = WriteEditList(ThreeRows(), {.byteOrderMark = true, .crlf = true});
  EXPECT_EQ(list.substr(0, 3), "\xEF\xBB\xBF");
  // Looks at the first line end only. If no CRLF were found, npos + 1 would wrap to 0 and the
  // comparison would still fail.
  EXPECT_EQ(list.find('\n'), list.find("\r\n") + 1);
  EXPECT_EQ(list.substr(list.size() - 2), "\r\n");
  std::string edited = list;
  // The 10 is the length of "Ending.spc". The replacement has no extension, so the reader has to
  // add ".spc".
  edited.replace(edited.find("Ending.spc"), 10, "Finale");
  ReadBackList read = ReadEditList(edited, ThreeRows(), false, false);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(read.faults.empty()) << read.faults.front().text;
  EXPECT_EQ(read.rows[2].edit, kNew);
  EXPECT_EQ(read.rows[2].name, "Finale.spc");  // no CR in it
}

// Several folders: each begins with a comment naming it, which reads back as nothing.
TEST(EditList, RowsOfSeveralFoldersUnderTheirFolder) {
  std::vector<ListedRow> rows = ThreeRows();
  rows[0].folder = "a/";
  rows[1].folder = "a/";
  rows[2].folder = "b/";
  std::string list = WriteEditList(rows, {});
  // The comment must stand directly above its folder's first row. Numbers run on across folders,
  // so "b/" begins with row 3.
  EXPECT_NE(list.find("\n# a/\n1\t"), std::string::npos);
  EXPECT_NE(list.find("\n# b/\n3\t"), std::string::npos);
  EXPECT_TRUE(ReadEditList(list, rows, false, false).faults.empty());
}

TEST(EditList, EditsTakenAndRefused) {
  // A few inputs need care. The text with the NUL is given its length, 13 + 4 + 13 = 30, since a
  // plain literal would end after "Intro". The 20-digit row number is too large for a signed
  // 64-bit integer, yet the fault must quote it digit for digit. A line that cannot be tied to a
  // row also leaves that row missing, hence three faults for one bad line; a line with a valid
  // number but a bad name gives just its own fault.
  const EditCase cases[] = {
      {"one name changed", "1\tPrologue.spc\t# 01.spc\n#2\t* x\t# 02.spc\n3\tEnding.spc\t# 03.spc\n",
       {{kNew, "Prologue.spc"}, {kSame, ""}, {kSame, ""}}, {}},
      {"the old name left out, .spc added", "1\tPrologue\n#2\t\n3\tEnding.spc\n",
       {{kNew, "Prologue.spc"}, {kSame, ""}, {kSame, ""}}, {}},
      {".spc in another case kept", "1\tPrologue.SPC\n#2\t\n3\tEnding\n",
       {{kNew, "Prologue.SPC"}, {kSame, ""}, {kSame, ""}}, {}},
      {"a CR alone ends a line", "1\tPrologue\r#2\t\r3\tEnding.spc\r",
       {{kNew, "Prologue.spc"}, {kSame, ""}, {kSame, ""}}, {}},
      {"lines in another order, blank lines and comments", "\n# mine\n3\tEnding.spc\n\n#2\t\n  \n1\tIntro.spc\n",
       {{kSame, ""}, {kSame, ""}, {kSame, ""}}, {}},
      {"set back to the old name: left", "1\t01.spc\t# 01.spc\n#2\t\n3\tEnding.spc\n",
       {{kLeft, ""}, {kSame, ""}, {kSame, ""}}, {}},
      {"put behind a '#': left", "#1\tIntro.spc\t# 01.spc\n#2\t\n3\tEnding.spc\n",
       {{kLeft, ""}, {kSame, ""}, {kSame, ""}}, {}},
      {"a status row given a name", "1\tIntro.spc\n2\tInterlude\t# 02.spc\n3\tEnding.spc\n",
       {{kSame, ""}, {kNew, "Interlude.spc"}, {kSame, ""}}, {}},
      {"two rows swap their names", "1\tEnding.spc\n#2\t\n3\tIntro.spc\n",
       {{kNew, "Ending.spc"}, {kSame, ""}, {kNew, "Intro.spc"}}, {}},
      {"a name with '#' and blanks inside", "1\t#1 Intro  theme\n#2\t\n3\tEnding.spc\n",
       {{kNew, "#1 Intro  theme.spc"}, {kSame, ""}, {kSame, ""}}, {}},
      // Refusals: every offending line is named, and nothing is taken.
      {"a row's line removed", "1\tIntro.spc\n#2\t\n", {},
       {"0: the list holds 2 of its 3 rows: every row keeps its line (a '#' in front of it leaves its file as it is)",
        "0: row 3 (03.spc) has no line"}},
      {"a row's line doubled", "1\tIntro.spc\n#2\t\n3\tEnding.spc\n3\tEnding 2.spc\n", {},
       {"4: row 3 is on line 3 already"}},
      {"a line added", "1\tIntro.spc\n#2\t\n3\tEnding.spc\n4\tExtra.spc\n", {},
       {"4: there is no row 4 (the list has rows 1 to 3)"}},
      {"row 0", "0\tNothing.spc\n1\tIntro.spc\n#2\t\n3\tEnding.spc\n", {},
       {"1: there is no row 0 (the list has rows 1 to 3)"}},
      {"a number of many digits", "12345678901234567890\tx\n1\tIntro.spc\n#2\t\n3\tEnding.spc\n", {},
       {"1: there is no row 12345678901234567890 (the list has rows 1 to 3)"}},
      {"the number lost", "Intro.spc\n#2\t\n3\tEnding.spc\n", {},
       {"1: not a row's line, which begins with the row's number and a tab",
        "0: the list holds 2 of its 3 rows: every row keeps its line (a '#' in front of it leaves its file as it is)",
        "0: row 1 (01.spc) has no line"}},
      {"the tab turned into blanks", "1  Intro.spc\n#2\t\n3\tEnding.spc\n", {},
       {"1: not a row's line, which begins with the row's number and a tab",
        "0: the list holds 2 of its 3 rows: every row keeps its line (a '#' in front of it leaves its file as it is)",
        "0: row 1 (01.spc) has no line"}},
      {"another file's old name", "1\tIntro.spc\t# 03.spc\n#2\t\n3\tEnding.spc\n", {},
       {"1: row 1 is the file '01.spc': behind its name's tab stands '# ' and that name, or nothing"}},
      {"two rows given one name", "1\tSame.spc\n#2\t\n3\tSame\n", {}, {"3: line 1 gives the same name 'Same.spc'"}},
      {"a name given that another row keeps", "1\tEnding.spc\n#2\t\n3\tEnding.spc\n", {},
       {"3: line 1 gives the same name 'Ending.spc'"}},
      {"a NUL byte", std::string("1\tIntro\0.spc\n#2\t\n3\tEnding.spc\n", 30), {},
       {"1: the line holds a NUL byte, which would cut its name short",
        "0: the list holds 2 of its 3 rows: every row keeps its line (a '#' in front of it leaves its file as it is)",
        "0: row 1 (01.spc) has no line"}},
      {"an empty name", "1\t\n#2\t\n3\t   \n", {}, {"1: the name is empty", "3: the name is empty"}},
      {"a status left as a name", "1\tIntro.spc\n2\t* ID666 tag was missing some items\n3\tEnding.spc\n", {},
       {"2: '* ID666 tag was missing some items' is the status of row 2, not a name: write a name in its place, or "
        "put the '#' back"}},
      {"a '/' without --folders", "1\tgame/Intro.spc\n#2\t\n3\t/Ending.spc\n", {},
       {"1: a '/' would take the file out of its folder (--folders makes folders of it)",
        "3: a '/' would take the file out of its folder (--folders makes folders of it)"}},
      {"'..' and '.'", "1\t..\n#2\t\n3\t.\n", {},
       {"1: '..' is no name in the folder", "3: '.' is no name in the folder"}},
      {"folders with --folders", "1\tgame/Intro.spc\n#2\t\n3\tgame/disc 1/Ending\n",
       {{kNew, "game/Intro.spc"}, {kSame, ""}, {kNew, "game/disc 1/Ending.spc"}}, {}, true},
      {"folders that lead out, or are none", "1\t../Intro.spc\n2\tgame//x\n3\t/Ending.spc\n", {},
       {"1: a folder of the name is empty, '.', '..' or blank", "2: a folder of the name is empty, '.', '..' or blank",
        "3: a folder of the name is empty, '.', '..' or blank"},
       true},
      {"a blank folder, a name of dots", "1\t  /Intro.spc\n#2\t\n3\tgame/..\n", {},
       {"1: a folder of the name is empty, '.', '..' or blank", "3: 'game/..' is no name in the folder"}, true},
      {"a name ending in '/'", "1\tgame/\n#2\t\n3\tEnding.spc\n", {},
       {"1: a folder of the name is empty, '.', '..' or blank"}, true},
  };
  for (const EditCase& c : cases) {
    // All cases share one loop body, so this adds the case's description to any failure message.
    SCOPED_TRACE(c.what);
    ReadBackList read = ReadEditList(c.lines, ThreeRows(), c.folders, false);
    EXPECT_EQ(FaultTexts(read), c.faults);
    if (!c.faults.empty()) continue;
    // An ASSERT ends the whole test, later cases included, which keeps the indexing below from
    // running past a shorter result.
    ASSERT_EQ(read.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(read.rows[i].edit, c.rows[i].edit) << i;
      EXPECT_EQ(read.rows[i].name, c.rows[i].name) << i;
    }
  }
}

// A file that no name may be given (its name is held cut, say) stays a comment.
TEST(EditList, StatusRowThatCannotBeNamed) {
  std::vector<ListedRow> rows = ThreeRows();
  rows[1].name = "* Full name is longer than 255 characters";
  // Row 2 of ThreeRows accepts a name; clearing this flag makes the same kind of line a fault that
  // quotes the row's status.
  rows[1].nameable = false;
  ReadBackList read = ReadEditList("1\tIntro.spc\n2\tx\n3\tEnding.spc\n", rows, false, false);
  EXPECT_EQ(FaultTexts(read),
            std::vector<std::string>{"2: row 2 cannot be given a name: * Full name is longer than 255 characters"});
  // Behind the '#' the text does not matter: the "x" refused above is ignored here.
  EXPECT_TRUE(ReadEditList("1\tIntro.spc\n#2\tx\n3\tEnding.spc\n", rows, false, false).faults.empty());
}

// Where names ignore case, "A.spc" and "a.spc" are one name; rows of two folders may share one.
TEST(EditList, SharedNamesByFolderAndCase) {
  std::vector<ListedRow> rows = ThreeRows();
  const std::string lines = "1\tSame.spc\n#2\t\n3\tsame.spc\n";
  EXPECT_TRUE(ReadEditList(lines, rows, false, false).faults.empty());
  EXPECT_EQ(FaultTexts(ReadEditList(lines, rows, false, true)),
            std::vector<std::string>{"3: line 1 gives the same name 'same.spc'"});
  // Row 1 keeps its empty folder, so the two names no longer meet, even with case ignored.
  rows[2].folder = "b/";
  EXPECT_TRUE(ReadEditList(lines, rows, false, true).faults.empty());
}

// An old name is matched as the list showed it, and setting a name back to it leaves the row.
TEST(EditList, OwnNameAsShownOrAsTheFileSystemHasIt) {
  std::vector<ListedRow> rows = ThreeRows();
  rows[0].oldName = "a?b.spc";
  // A tab separates the fields of a line, so this name could not stand in the list as it is; the
  // list shows oldName with a '?' instead.
  rows[0].ownName = "a\tb.spc";
  std::string list = WriteEditList(rows, {});
  EXPECT_NE(list.find("\n1\tIntro.spc\t# a?b.spc\n"), std::string::npos);
  // Typing the name exactly as shown, '?' included, must count as going back to the old name and
  // not as a new name "a?b.spc".
  ReadBackList read = ReadEditList("1\ta?b.spc\t# a?b.spc\n#2\t\n3\tEnding.spc\n", rows, false, false);
  EXPECT_TRUE(read.faults.empty());
  EXPECT_EQ(read.rows[0].edit, kLeft);
}

// The header ties the list to the rows it was written for: rows of other files or other new
// names (the folder, the format or the options changed before --from) refuse it, while a
// list whose header was taken away is matched by its lines alone.
TEST(EditList, AListOfAnotherPreviewIsRefused) {
  const std::string list = WriteEditList(ThreeRows(), {});
  // The preview line is the last of the header, so its number equals the header's line count, and
  // the refusal is reported there.
  const std::size_t markLine = HeaderLines();
  EXPECT_NE(list.find("\n# preview of 3 rows: "), std::string::npos);
  const std::string refused = std::to_string(markLine) +
      ": the list was written for another preview (other files, or the format or the options have changed): run the "
      "edit again";
  std::vector<ListedRow> otherFile = ThreeRows();
  // Only the path changes while the shown names stay equal, so the preview line must depend on the
  // path too.
  otherFile[1].file = "/m/02 (copy).spc";
  std::vector<ListedRow> otherName = ThreeRows();
  otherName[2].name = "03 - Ending.spc";
  EXPECT_TRUE(ReadEditList(list, ThreeRows(), false, false).faults.empty());
  EXPECT_EQ(FaultTexts(ReadEditList(list, otherFile, false, false)), std::vector<std::string>{refused});
  // Only the first fault is compared here, so this check allows others to follow it.
  EXPECT_EQ(FaultTexts(ReadEditList(list, otherName, false, false)).front(), refused);
  // The rows are the same, but the list was written without folders and is read with them, which
  // also counts as another preview.
  EXPECT_EQ(FaultTexts(ReadEditList(list, ThreeRows(), true, false)), std::vector<std::string>{refused});
  std::string unmarked = list;
  // Removes the preview line together with its line end (the + 1) and keeps the rest of the
  // header. The inner search starts at the mark, so it finds that line's own end and not an
  // earlier one.
  unmarked.erase(unmarked.find("# preview of "), unmarked.find('\n', unmarked.find("# preview of ")) + 1 -
                                                     unmarked.find("# preview of "));
  EXPECT_TRUE(ReadEditList(unmarked, ThreeRows(), false, false).faults.empty());
}

}  // namespace
