// A dialog's Rename command as a batch, its journal and the undo the faces share, over the
// dialog's logic with in-memory ports and real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/renamer_dialog.h"
#include "format/strings.h"
#include "batch/batch.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"
#include "journal/undo_journal.h"
#include "tests/core/spc_files.h"

#include "tests/journal/system_mover.h"

namespace {

using namespace quillory;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

void SetStateHome(const std::string& folder) {
#ifdef _WIN32
  _putenv_s("LOCALAPPDATA", folder.c_str());
#else
  setenv("XDG_STATE_HOME", folder.c_str(), 1);
#endif
}

class DialogJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStateHome(state.Path().string());
    CopyString(g_formatText, "%2");
    OnDialogOpen(ports);
  }
  void TearDown() override { FreeFileList(); }

  // a.spc "One", notes.txt (no SPC), b.spc "Two", dropped and previewed.
  void DropThree() {
    WriteFile(music.Path() / "a.spc", SpcBytes({.song = "One"}));
    WriteFile(music.Path() / "notes.txt", "no SPC");
    WriteFile(music.Path() / "b.spc", SpcBytes({.song = "Two"}));
    MemoryDrop drop({music.Name("a.spc"), music.Name("notes.txt"), music.Name("b.spc")});
    OnDrop(ports, drop);
  }

  std::string JournalFolderPath() {
    std::string error;
    return JournalFolder(error);
  }

  TempFolder music, state;
  MemoryNameTable table;
  MemoryFormatBox box;
  MemoryRenameButton button;
  SystemMover mover;
  SameNameCodec codec;
  DialogPorts ports{table, box, button, mover, codec};
};

TEST_F(DialogJournalTest, ThePlanIsEveryRowThatHoldsANameInItsEntrysFolder) {
  DropThree();
  table.SetColumn1(2, "* Rename format is invalid");  // a status row is no move
  std::vector<PlannedMove> plan = PlanOfRows(RowsOfTable(table, codec));
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].from, music.Name("a.spc"));
  EXPECT_EQ(plan[0].to, music.Name("One.spc"));

  std::vector<Row> rows(3);
  for (size_t i : {0, 2}) {
    rows[i].named = true;
    rows[i].file = "from" + std::to_string(i);
    rows[i].newFile = "to" + std::to_string(i);
  }
  std::vector<PlannedMove> fromRows = PlanOfRows(rows);
  ASSERT_EQ(fromRows.size(), 2u);
  EXPECT_EQ(fromRows[1].from, "from2");
  EXPECT_EQ(fromRows[1].to, "to2");
}

// The journal wraps the dialog's mover from outside: the batch is the command line's, found
// as its undo finds it, and taken back whole by the undo both share.
TEST_F(DialogJournalTest, ARenameThroughTheJournalIsTakenBackWhole) {
  DropThree();
  std::string error;
  TidyOptions tidy;
  tidy.trim = true;
  std::string written;
  {
    std::vector<Row> rows = RowsOfTable(table, codec);
    RenameBatch renaming(mover, JournalPolicy::kRefuse);
    ASSERT_TRUE(renaming.Open(rows, {"%2", "WINDOWS-1252", tidy})) << renaming.Error();
    MoveInPlace(ports, rows, renaming.Mover(), ClashRule::kSkip, nullptr);
    ASSERT_TRUE(renaming.Close()) << renaming.Error();
    written = renaming.JournalPath();
  }  // the batch is over: its file is closed
  EXPECT_EQ(FileNames(music.Path()), (Names{"One.spc", "Two.spc", "notes.txt"}));

  std::string path;
  Batch batch;
  auto say = [](const std::string& message) { ADD_FAILURE() << message; };
  JournalFile found;  // the batch's lock, held by the search
  ASSERT_EQ(FindBatchToUndo(JournalFolderPath(), music.Name(""), path, found, batch, say), UndoSearch::Found);
  EXPECT_EQ(path, written);
  EXPECT_EQ(batch.header.count, 2u);
  EXPECT_EQ(batch.header.format, "%2");
  EXPECT_EQ(batch.header.encoding, "WINDOWS-1252");
  EXPECT_TRUE(batch.header.trim);  // how the names were tidied, as the command line records it
  EXPECT_EQ(batch.header.folders, (Names{music.Name("")}));

  std::vector<UndoOutcome> undone;
  EXPECT_EQ(UndoJournal(found, batch, mover, [&](size_t, const UndoOutcome& row) { undone.push_back(row); }, error),
            UndoRun::kDone) << error;
  ASSERT_EQ(undone.size(), 2u);
  EXPECT_EQ(undone[0].old, music.Name("b.spc"));  // the last move first
  EXPECT_TRUE(undone[0].moved && undone[1].moved);
  EXPECT_EQ(FileNames(music.Path()), (Names{"a.spc", "b.spc", "notes.txt"}));
  std::string said;
  EXPECT_FALSE(ReadNamedBatch(path, batch, [&](const std::string& message) { said = message; }));
  EXPECT_EQ(said, "the batch of " + path + " has nothing left to undo");
}

TEST_F(DialogJournalTest, NoJournalIsMadeWhereNothingWouldMove) {
  MemoryDrop drop({music.Name("missing.spc")});
  OnDrop(ports, drop);
  RenameBatch renaming(mover, JournalPolicy::kRefuse);
  EXPECT_TRUE(renaming.Open(RowsOfTable(table, codec), {"%2", ""}));
  EXPECT_EQ(renaming.Journal(), nullptr);
  EXPECT_EQ(renaming.Error(), "");
  EXPECT_FALSE(fs::exists(JournalFolderPath()));
}

// The journal's folder cannot be made: no journal, and why, with the folder.
TEST_F(DialogJournalTest, AJournalThatCannotBeWrittenSaysWhyBeforeAnyMove) {
  DropThree();
  WriteFile(fs::path(JournalFolderPath()).parent_path(), "a file where the folder would be");
  RenameBatch renaming(mover, JournalPolicy::kRefuse);
  EXPECT_FALSE(renaming.Open(RowsOfTable(table, codec), {"%2", ""}));
  EXPECT_EQ(renaming.Journal(), nullptr);
  EXPECT_EQ(renaming.Folder(), JournalFolderPath());
  EXPECT_FALSE(renaming.Error().empty());
  EXPECT_EQ(FileNames(music.Path()), (Names{"a.spc", "b.spc", "notes.txt"}));
}

TEST_F(DialogJournalTest, AnUndoWhoseJournalCannotBeOpenedMovesNothing) {
  DropThree();
  std::string error;
  std::string path;
  {
    std::vector<Row> rows = RowsOfTable(table, codec);
    RenameBatch renaming(mover, JournalPolicy::kRefuse);
    ASSERT_TRUE(renaming.Open(rows, {"%2", ""})) << renaming.Error();
    MoveInPlace(ports, rows, renaming.Mover(), ClashRule::kSkip, nullptr);
    ASSERT_TRUE(renaming.Close()) << renaming.Error();
    path = renaming.JournalPath();
  }
  Batch batch;
  ASSERT_TRUE(ReadBatch(path, batch, [](const std::string&) {}));
  fs::remove(path);
  int told = 0;
  EXPECT_EQ(UndoJournalAt(path, batch, mover, [&](size_t, const UndoOutcome&) { ++told; }, error),
            UndoRun::kNotOpened);
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FileNames(music.Path()), (Names{"One.spc", "Two.spc", "notes.txt"}));
}

// Each face's policy over one journal that cannot be written: the command line and the Qt
// window refuse the batch before any move, the Windows dialog renames without it, and a
// rename --no-journal never looks for one.
struct PolicyCase {
  const char* faces;  // as a test's name
  JournalPolicy policy;
  bool opens;
  Names after;
};

class JournalPolicyTest : public DialogJournalTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(JournalPolicyTest, AJournalThatCannotBeWrittenIsTheFacesPolicy) {
  const PolicyCase& face = GetParam();
  DropThree();
  WriteFile(fs::path(JournalFolderPath()).parent_path(), "a file where the folder would be");
  std::vector<Row> rows = RowsOfTable(table, codec);
  RenameBatch renaming(mover, face.policy);
  renaming.MakeJournalEarly();
  ASSERT_EQ(renaming.Open(rows, {"%2", ""}), face.opens);
  EXPECT_EQ(renaming.Journal(), nullptr);
  EXPECT_EQ(renaming.Error().empty(), face.policy == JournalPolicy::kNone) << renaming.Error();
  std::vector<size_t> told;
  RowDoneFunction observer([&](size_t index, const Row&) { told.push_back(index); });
  if (face.opens) MoveInPlace(ports, rows, renaming.Mover(), ClashRule::kSkip, &observer);
  EXPECT_TRUE(renaming.Close());
  EXPECT_EQ(FileNames(music.Path()), face.after);
  if (face.opens) {
    EXPECT_EQ(told, (std::vector<size_t>{0, 1, 2}));
    EXPECT_TRUE(rows[0].Moved() && rows[2].Moved());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, JournalPolicyTest,
    ::testing::Values(PolicyCase{"CommandLineAndQtWindow", JournalPolicy::kRefuse, false, {"a.spc", "b.spc", "notes.txt"}},
                      PolicyCase{"WindowsDialog", JournalPolicy::kGoOnWithout, true, {"One.spc", "Two.spc", "notes.txt"}},
                      PolicyCase{"RenameNoJournal", JournalPolicy::kNone, true, {"One.spc", "Two.spc", "notes.txt"}}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.faces); });

}  // namespace
