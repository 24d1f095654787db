// The journal of a dialog's Rename command and the undo the faces share, over the dialog's
// logic with in-memory ports and real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/renamer_dialog.h"
#include "format/strings.h"
#include "journal/dialog_journal.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"
#include "journal/undo_journal.h"
#include "tests/core/spc_files.h"

#include "tests/journal/system_mover.h"

namespace {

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
  std::vector<PlannedMove> plan = PlanOfTable(table, codec);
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
  std::unique_ptr<RenameJournal> journal = OpenDialogJournal(mover, table, codec, {"%2", "WINDOWS-1252", tidy}, error);
  ASSERT_NE(journal, nullptr) << error;
  DialogPorts journaled{table, box, button, *journal, codec};
  OnRenameCommand(journaled);
  ASSERT_TRUE(journal->Close(error)) << error;
  const std::string written = journal->Path();
  journal.reset();  // the batch is over: its file is closed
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
  std::string error = "stale";
  EXPECT_EQ(OpenDialogJournal(mover, table, codec, {"%2", ""}, error), nullptr);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(fs::exists(JournalFolderPath()));
}

// The journal's folder cannot be made: no journal, and why, with the folder.
TEST_F(DialogJournalTest, AJournalThatCannotBeWrittenSaysWhyBeforeAnyMove) {
  DropThree();
  WriteFile(fs::path(JournalFolderPath()).parent_path(), "a file where the folder would be");
  std::string error;
  EXPECT_EQ(OpenDialogJournal(mover, table, codec, {"%2", ""}, error), nullptr);
  EXPECT_EQ(error.rfind("cannot write the journal in " + JournalFolderPath() + ": ", 0), 0u) << error;
  EXPECT_GT(error.size(), ("cannot write the journal in " + JournalFolderPath() + ": ").size());
  EXPECT_EQ(FileNames(music.Path()), (Names{"a.spc", "b.spc", "notes.txt"}));
}

TEST_F(DialogJournalTest, AnUndoWhoseJournalCannotBeOpenedMovesNothing) {
  DropThree();
  std::string error;
  std::unique_ptr<RenameJournal> journal = OpenDialogJournal(mover, table, codec, {"%2", ""}, error);
  ASSERT_NE(journal, nullptr) << error;
  DialogPorts journaled{table, box, button, *journal, codec};
  OnRenameCommand(journaled);
  ASSERT_TRUE(journal->Close(error)) << error;
  const std::string path = journal->Path();
  journal.reset();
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

}  // namespace
