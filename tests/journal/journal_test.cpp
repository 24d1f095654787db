// The journal of a batch: its lines read back, the rule of its folder, the mover that
// writes it, and the undo that reads it, over real temporary folders.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "system/journal_file.h"
#include "journal/batch_header.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"
#include "journal/journal_lines.h"
#include "journal/rename_journal.h"
#include "journal/journal_time.h"
#include "journal/undo_batch.h"
#include "system/path.h"
#include "tests/core/spc_files.h"
#include "core/move_error_text.h"

#include "tests/journal/system_mover.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

#ifdef _WIN32
const std::string kRoot = "C:\\";
#else
const std::string kRoot = "/";
#endif
const std::string kMusic = kRoot + "music" + kFolderSeparator;

BatchHeader HeaderIn(const std::vector<std::string>& folders, uint64_t count) {
  BatchHeader header;
  header.time = "2026-01-02T03:04:05.000006Z";
  header.folder = kRoot + "home";
  header.folders = folders;
  header.format = "%2";
  header.count = count;
  return header;
}

std::vector<uint64_t> NumbersOf(const Batch& batch) {
  std::vector<uint64_t> numbers;
  for (const JournalMove& move : batch.moves) numbers.push_back(move.number);
  return numbers;
}

TEST(JournalLines, ReadBackAsWritten) {
  const std::string folder = kRoot + "m\xE9zcla" + kFolderSeparator;  // a byte above 0x7F
  const FileIdentity identity{
      .device = 77, .inode = (uint64_t{1} << 40) + 5, .size = 66048, .modified = 1767225600123456789u, .known = true};
  std::string text = HeaderLine(HeaderIn({folder, kMusic}, 3)) +
                     IntentLine(1, folder + "a\"\x01.spc", folder + "\xC4.spc", identity) +
                     IntentLine(2, kMusic + "b.spc", kMusic + "B.spc", {}) +
                     IntentLine(3, kMusic + "c.spc", kMusic + "C.spc", identity) +
                     OutcomeLine(1, MoveOk) + OutcomeLine(2, MoveTargetExists) + UndoBeginLine("t") +
                     UndoneLine(1, true, "") + UndoneLine(3, false, "gone") + UndoEndLine("t", {});
  Batch batch = ParseJournal(text);
  ASSERT_TRUE(batch.readable);
  EXPECT_TRUE(batch.damages.empty()) << batch.damages[0].line << ": " << batch.damages[0].reason;
  EXPECT_EQ(batch.header.folders, (std::vector<std::string>{folder, kMusic}));
  EXPECT_EQ(batch.header.count, 3u);
  ASSERT_EQ(batch.moves.size(), 3u);
  EXPECT_EQ(batch.moves[0].from, folder + "a\"\x01.spc");
  EXPECT_EQ(batch.moves[0].to, folder + "\xC4.spc");
  EXPECT_TRUE(SameFile(batch.moves[0].identity, identity));
  EXPECT_FALSE(batch.moves[1].identity.known);
  EXPECT_EQ(batch.moves[0].outcome, JournalMove::kMoved);
  EXPECT_EQ(batch.moves[1].outcome, JournalMove::kNotMoved);
  EXPECT_EQ(batch.moves[2].outcome, JournalMove::kUnknown);
  EXPECT_EQ(batch.moves[0].undo, JournalMove::kRestored);
  EXPECT_EQ(batch.moves[2].undo, JournalMove::kLeft);
  EXPECT_TRUE(batch.undoFinished);
}

// A batch records how its names were made; a journal from before the tidy options reads as
// a batch made without them.
TEST(JournalLines, TheHeaderTellsTheTidyOptionsAndOldHeadersStayReadable) {
  BatchHeader header = HeaderIn({kMusic}, 1);
  TidyOptions options;
  options.trim = true;
  options.pad = 3;
  options.textCase = TextCase::Title;
  options.replacements = {{"/", " - "}, {"\xE9", ""}};
  RecordTidyOptions(options, header);
  const std::string intent = IntentLine(1, kMusic + "a.spc", kMusic + "A.spc", {});
  Batch batch = ParseJournal(HeaderLine(header) + intent);
  ASSERT_TRUE(batch.readable);
  EXPECT_TRUE(batch.damages.empty());
  EXPECT_TRUE(batch.header.trim);
  EXPECT_EQ(batch.header.pad, 3u);
  EXPECT_EQ(batch.header.textCase, "title");
  EXPECT_EQ(batch.header.replacements,
            (std::vector<std::pair<std::string, std::string>>{{"/", " - "}, {"\xE9", ""}}));

  std::string old = "{\"version\":1,\"time\":\"t\",\"folder\":\"" + kRoot + "home\",\"folders\":[\"" +
                    kMusic + "\"],\"format\":\"%2\",\"encoding\":\"\",\"count\":1}\n";
  for (std::size_t at = old.find('\\'); at != std::string::npos; at = old.find('\\', at + 2)) old.insert(at, "\\");
  Batch older = ParseJournal(old + intent);
  ASSERT_TRUE(older.readable) << (older.damages.empty() ? "" : older.damages[0].reason);
  EXPECT_FALSE(older.header.trim);
  EXPECT_EQ(older.header.pad, 0u);
  EXPECT_EQ(older.header.textCase, "");
  EXPECT_TRUE(older.header.replacements.empty());
  EXPECT_EQ(older.moves.size(), 1u);

  for (const char* damaged : {"\"pad\":-1", "\"trim\":\"yes\"", "\"replace\":[[\"a\"]]", "\"replace\":{}"}) {
    std::string line = old;
    line.insert(line.size() - 2, std::string(",") + damaged);
    Batch batch = ParseJournal(line + intent);
    EXPECT_FALSE(batch.readable) << damaged;
  }
}

TEST(JournalLines, DamagedLinesAreReportedByNumberAndStandForNothing) {
  const std::string header = HeaderLine(HeaderIn({kMusic}, 2));
  const std::string first = IntentLine(1, kMusic + "a.spc", kMusic + "A.spc", {});
  const std::string elsewhere = kRoot + "etc" + kFolderSeparator;
  struct Case {
    const char* what;
    std::string text;
    int line;
    std::vector<uint64_t> moves;
  };
  const Case cases[] = {
      {"cut last line", header + first + "{\"intent\":2,\"fr", 3, {1}},
      {"not JSON", header + "{oops\n" + first, 2, {1}},
      {"no kind", header + "{\"what\":1}\n" + first, 2, {1}},
      {"another folder", header + IntentLine(2, elsewhere + "a", elsewhere + "b", {}) + first, 2, {1}},
      {"subfolder", header + first + IntentLine(2, kMusic + "x" + kFolderSeparator + "a", kMusic + "b", {}), 3, {1}},
      {"parent", header + first + IntentLine(2, kMusic + "a", kMusic + "..", {}), 3, {1}},
      {"folders differ", header + first + IntentLine(2, kMusic + "a", elsewhere + "a", {}), 3, {1}},
      {"between the batch's folders", HeaderLine(HeaderIn({kMusic, elsewhere}, 2)) + first +
                                          IntentLine(2, kMusic + "a", elsewhere + "a", {}), 3, {1}},
      {"second intent", header + first + IntentLine(1, kMusic + "b", kMusic + "B", {}), 3, {1}},
      {"outcome of none", header + first + OutcomeLine(9, MoveOk), 3, {1}},
      {"second outcome", header + first + OutcomeLine(1, MoveOk) + OutcomeLine(1, MoveOk), 4, {1}},
      {"byte above U+00FF", header + first + "{\"intent\":2,\"from\":\"\\u0100\",\"to\":\"b\"}\n", 3, {1}},
  };
  for (const Case& c : cases) {
    Batch batch = ParseJournal(c.text);
    EXPECT_TRUE(batch.readable) << c.what;
    ASSERT_EQ(batch.damages.size(), 1u) << c.what;
    EXPECT_EQ(batch.damages[0].line, c.line) << c.what;
    EXPECT_EQ(NumbersOf(batch), c.moves) << c.what;
  }
}

// --folders: a move below a base folder, and the folders made there; a journal without
// bases (every journal before them) admits neither.
TEST(JournalLines, FoldersMadeBelowTheBatchsBasesAreReadAndNoneElsewhere) {
  const std::string game = kMusic + "Game" + kFolderSeparator;
  BatchHeader header = HeaderIn({kMusic}, 1);
  header.bases = {kMusic};
  const std::string intent = IntentLine(1, kMusic + "a.spc", game + "A.spc", {});
  Batch batch = ParseJournal(HeaderLine(header) + FolderLine(game) + FolderLine(game + "x" + kFolderSeparator) +
                             FolderExistedLine(game + "x" + kFolderSeparator) + intent + OutcomeLine(1, MoveOk) +
                             FolderRemovedLine(game, false));
  EXPECT_TRUE(batch.damages.empty()) << batch.damages[0].reason;
  EXPECT_EQ(batch.header.bases, std::vector<std::string>{kMusic});
  ASSERT_EQ(batch.folders.size(), 2u);
  EXPECT_EQ(batch.folders[0].path, game);
  EXPECT_TRUE(batch.folders[0].made);
  EXPECT_EQ(batch.folders[0].undo, MadeFolder::kKept);
  EXPECT_FALSE(batch.folders[1].made);
  EXPECT_EQ(NumbersOf(batch), std::vector<uint64_t>{1});
  EXPECT_TRUE(HasMovesToUndo(batch));
  EXPECT_EQ(FoldersToRemove(batch).size(), 1u);

  const std::string elsewhere = kRoot + "etc" + kFolderSeparator;
  const std::string up = kMusic + ".." + kFolderSeparator;
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"no bases", HeaderLine(HeaderIn({kMusic}, 1)) + intent},
      {"a folder without bases", HeaderLine(HeaderIn({kMusic}, 1)) + FolderLine(game)},
      {"a folder elsewhere", HeaderLine(header) + FolderLine(elsewhere)},
      {"a folder up", HeaderLine(header) + FolderLine(up)},
      {"a move up", HeaderLine(header) + IntentLine(1, kMusic + "a.spc", up + "a.spc", {})},
      {"a move elsewhere", HeaderLine(header) + IntentLine(1, kMusic + "a.spc", elsewhere + "a.spc", {})},
      {"the removal of no folder", HeaderLine(header) + FolderRemovedLine(game, true)},
  };
  for (const Case& c : cases) {
    Batch damaged = ParseJournal(c.text);
    EXPECT_TRUE(damaged.readable) << c.what;
    EXPECT_EQ(damaged.damages.size(), 1u) << c.what;
    EXPECT_TRUE(damaged.moves.empty() && damaged.folders.empty()) << c.what;
  }
}

TEST(JournalLines, AnUnreadableHeaderMakesTheJournalStandForNothing) {
  const std::string intent = IntentLine(1, kMusic + "a.spc", kMusic + "A.spc", {});
  std::string newer = HeaderLine(HeaderIn({kMusic}, 1));
  newer.replace(newer.find("\"version\":1"), 11, "\"version\":7");
  struct Case {
    std::string text;
    bool started;
    std::string reason;
  };
  const Case cases[] = {
      {newer + intent, true, "unknown journal version 7"},
      {intent, true, "not the header of a journal"},
      {HeaderLine(HeaderIn({"music/"}, 1)) + intent, true, "the header names a folder that is not absolute"},
      {"{\"version\":1,\"ti", false, "the line is cut short"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    Batch batch = ParseJournal(c.text);
    EXPECT_FALSE(batch.readable) << c.text;
    EXPECT_EQ(batch.started, c.started) << c.text;
    EXPECT_TRUE(batch.moves.empty()) << c.text;
    EXPECT_EQ(batch.damages.empty() ? "" : batch.damages[0].reason, c.reason) << c.text;
  }
}

TEST(JournalFolder, FollowsThePlatformsConventionForAUsersState) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string folder;  // empty: none can be named
  };
#ifdef _WIN32
  const Case cases[] = {
      {{{"LOCALAPPDATA", "C:\\Users\\me\\AppData\\Local"}}, "C:\\Users\\me\\AppData\\Local\\Quillory\\journal"},
      {{{"LOCALAPPDATA", "C:\\Local\\"}}, "C:\\Local\\Quillory\\journal"},
      {{{"LOCALAPPDATA", "Local"}}, ""},
      {{}, ""},
  };
#else
  const Case cases[] = {
      {{{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s/quillory/journal"},
      {{{"XDG_STATE_HOME", "/s//"}}, "/s/quillory/journal"},
      {{{"XDG_STATE_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/state/quillory/journal"},
      {{{"XDG_STATE_HOME", ""}, {"HOME", "/h/"}}, "/h/.local/state/quillory/journal"},
      {{{"HOME", "h"}}, ""},
      {{}, ""},
  };
#endif
  for (const Case& c : cases) {
    std::string error;
    std::string folder = JournalFolder(
        [&](const char* name) {
          auto it = c.environment.find(name);
          return it == c.environment.end() ? nullptr : it->second.c_str();
        },
        error);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(error.empty(), !c.folder.empty());
  }
}

// Reads the journal from the file before every move: the move's intent must be in it.
class IntentCheckingMover : public FileMover {
 public:
  explicit IntentCheckingMover(FileMover& mover) : mover_(mover) {}
  MoveError Move(const char* from, const char* to) override {
    std::string bytes, error;
    EXPECT_TRUE(ReadWholeFile(journal->Path(), bytes, error)) << error;
    Batch batch = ParseJournal(bytes);
    bool found = false;
    for (const JournalMove& move : batch.moves) found = found || (move.from == from && move.to == to);
    EXPECT_TRUE(found) << "moved before its intent was written: " << from;
    ++moves;
    return mover_.Move(from, to);
  }
  RenameJournal* journal = nullptr;
  int moves = 0;

 private:
  FileMover& mover_;
};

class JournaledBatch : public testing::Test {
 protected:
  // `count` files "i.spc" with their bytes, planned to become "I<i>.spc".
  std::vector<PlannedMove> MakeFiles(int count) {
    std::vector<PlannedMove> plan;
    for (int i = 0; i < count; ++i) {
      std::string name = std::to_string(i);
      WriteFile(music_.Path() / (name + ".spc"), "bytes of " + name);
      plan.push_back({music_.Name(name + ".spc"), music_.Name("I" + name + ".spc")});
    }
    return plan;
  }

  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : FileNames(music_.Path())) files[name] = ReadFile(music_.Path() / name);
    return files;
  }

  std::string JournalFolderPath() const { return state_.Name("journal"); }

  // Runs the batch through the journal as the renaming does: every planned move in turn.
  // The stages of intents are small, so that a batch of some hundred files moves through
  // several while the later ones are written.
  std::string RunBatch(const std::vector<PlannedMove>& plan, const std::vector<PlannedMove>& moves) {
    RenameJournal journal(checker_, {}, 8);
    journal.CreateEarly(JournalFolderPath());  // as the renaming does, while the files load
    journal.SetPlan(plan);
    checker_.journal = &journal;
    std::string error;
    EXPECT_TRUE(journal.Open(JournalFolderPath(), HeaderIn({music_.Name("")}, plan.size()), error)) << error;
    for (const PlannedMove& move : moves) EXPECT_EQ(journal.Move(move.from.c_str(), move.to.c_str()), MoveOk);
    EXPECT_TRUE(journal.Close(error)) << error;
    return journal.Path();
  }

  Batch Read(const std::string& path) const {
    std::string bytes, error;
    EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << error;
    return ParseJournal(bytes);
  }

  std::vector<UndoOutcome> Undo(const std::string& path) {
    JournalFile file;
    std::string error;
    EXPECT_TRUE(file.OpenForAppend(path, error)) << error;
    std::vector<UndoOutcome> rows;
    EXPECT_TRUE(UndoBatch(Read(path), file, mover_, [&](size_t, const UndoOutcome& row) { rows.push_back(row); }, error))
        << error;
    return rows;
  }

  TempFolder music_;
  TempFolder state_;
  SystemMover mover_;
  IntentCheckingMover checker_{mover_};
};

TEST_F(JournaledBatch, NoFileMovesBeforeItsIntentIsWrittenAndUndoTakesTheBatchBack) {
  std::vector<PlannedMove> plan = MakeFiles(200);  // several groups of intents
  auto before = Snapshot();
  std::string path = RunBatch(plan, plan);
  EXPECT_EQ(checker_.moves, 200);
  EXPECT_NE(Snapshot(), before);

  Batch batch = Read(path);
  ASSERT_TRUE(batch.readable);
  EXPECT_TRUE(batch.damages.empty());
  ASSERT_EQ(batch.moves.size(), 200u);
  for (const JournalMove& move : batch.moves) EXPECT_EQ(move.outcome, JournalMove::kMoved);

  std::vector<UndoOutcome> rows = Undo(path);
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(rows.front().old, plan.back().from);  // walked backwards
  for (const UndoOutcome& row : rows) EXPECT_TRUE(row.moved) << row.current;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(HasMovesToUndo(Read(path)));
  EXPECT_TRUE(Undo(path).empty());  // not done twice
  EXPECT_EQ(Snapshot(), before);
}

// The file made while the files load is the batch's journal only once it is opened: one
// that is not (the batch moves nothing) is removed, and one that cannot be made stops Open.
TEST_F(JournaledBatch, AJournalMadeEarlyIsKeptOnlyOnceOpened) {
  {
    RenameJournal journal(mover_);
    journal.CreateEarly(JournalFolderPath());
  }
  EXPECT_TRUE(FileNames(JournalFolderPath()).empty());

  WriteFile(state_.Path() / "file", "a file where the journal folder should be");
  RenameJournal journal(mover_, MakeFiles(1));
  journal.CreateEarly(state_.Name("file/journal"));
  std::string error;
  EXPECT_FALSE(journal.Open(state_.Name("file/journal"), HeaderIn({music_.Name("")}, 1), error));
#ifdef _WIN32
  const char* reason = "Path not found";
#else
  const char* reason = "Not a directory";
#endif
  EXPECT_NE(error.find(reason), std::string::npos) << error;
}

// A batch that changed nothing (its clashes skipped, its files gone) has nothing to take
// back and leaves no journal; one move done, a folder made, or a failure that may have moved
// the file keeps it.
TEST_F(JournaledBatch, ABatchThatChangedNothingLeavesNoJournal) {
  struct ScriptedMover : FileMover {
    MoveError Move(const char*, const char*) override { return outcomes[next++]; }
    std::vector<MoveError> outcomes;
    size_t next = 0;
  };
  struct Case {
    std::vector<MoveError> outcomes;
    bool foldersMade;
    bool kept;
  };
  const Case cases[] = {
      {{MoveTargetExists}, false, false},
      {{MoveTargetExists, MoveSourceMissing, MoveAccessDenied}, false, false},
      {{}, false, false},  // every planned move passed over
      {{MoveTargetExists, MoveOk}, false, true},
      {{MoveTargetExists, MoveNoSafeRename}, false, true},
      {{MoveFailed}, false, true},
      {{MoveTargetExists}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outcomes.size() << " moves, kept " << c.kept);
    fs::remove_all(JournalFolderPath());
    ScriptedMover mover;
    mover.outcomes = c.outcomes;
    std::vector<PlannedMove> plan;
    for (size_t i = 0; i < 3; ++i) plan.push_back({music_.Name(std::to_string(i)), music_.Name("I" + std::to_string(i))});
    RenameJournal journal(mover, plan);
    std::string error;
    ASSERT_TRUE(journal.Open(JournalFolderPath(), HeaderIn({music_.Name("")}, plan.size()), error)) << error;
    if (c.foldersMade) {
      ASSERT_TRUE(journal.RecordFolder(music_.Name("Game")));
    }
    for (size_t i = 0; i < c.outcomes.size(); ++i) journal.Move(plan[i].from.c_str(), plan[i].to.c_str());
    ASSERT_TRUE(journal.Close(error)) << error;
    EXPECT_EQ(FileNames(JournalFolderPath()).size(), c.kept ? 1u : 0u);
    EXPECT_EQ(journal.Path().empty(), !c.kept);
  }
}

// Moves that take no time at all, so that they would outrun the stages of intents if they
// did not wait for them; the stages' lines and the outcomes share the file unharmed.
TEST_F(JournaledBatch, NoMoveIsTriedBeforeTheStageOfItsIntentIsOnDisk) {
  struct InstantMover : FileMover {
    MoveError Move(const char*, const char*) override {
      early += journal->IntentsOnDisk() <= moves;
      ++moves;
      return MoveOk;
    }
    RenameJournal* journal = nullptr;
    size_t moves = 0, early = 0;
  } mover;
  std::vector<PlannedMove> plan;
  for (int i = 0; i < 5000; ++i) plan.push_back({music_.Name(std::to_string(i)), music_.Name("I" + std::to_string(i))});
  RenameJournal journal(mover, plan, 8);
  mover.journal = &journal;
  std::string error;
  ASSERT_TRUE(journal.Open(JournalFolderPath(), HeaderIn({music_.Name("")}, plan.size()), error)) << error;
  for (const PlannedMove& move : plan) EXPECT_EQ(journal.Move(move.from.c_str(), move.to.c_str()), MoveOk);
  EXPECT_TRUE(journal.Close(error)) << error;
  EXPECT_EQ(mover.moves, plan.size());
  EXPECT_EQ(mover.early, 0u);

  Batch batch = Read(journal.Path());
  EXPECT_TRUE(batch.damages.empty());
  ASSERT_EQ(batch.moves.size(), plan.size());
  for (size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(batch.moves[i].to, plan[i].to);
    EXPECT_EQ(batch.moves[i].outcome, JournalMove::kMoved);
  }
}

// A batch that stops after a few moves (its output gone, say) has not written every stage of
// its plan: its end counts as untold only the intents on disk.
TEST_F(JournaledBatch, TheEndOfABatchStoppedEarlyCountsTheIntentsOnDisk) {
  struct NoMover : FileMover {
    MoveError Move(const char*, const char*) override { return MoveOk; }
  } mover;
  std::vector<PlannedMove> plan;
  for (int i = 0; i < 5000; ++i) plan.push_back({music_.Name(std::to_string(i)), music_.Name(std::to_string(i) + ".spc")});
  RenameJournal journal(mover, plan, 8);
  std::string error;
  ASSERT_TRUE(journal.Open(JournalFolderPath(), HeaderIn({music_.Name("")}, plan.size()), error)) << error;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(journal.Move(plan[i].from.c_str(), plan[i].to.c_str()), MoveOk);
  ASSERT_TRUE(journal.Close(error)) << error;
  const std::string text = ReadFile(journal.Path());
  Batch ends, whole = ParseJournal(text);
  ASSERT_TRUE(ParseJournalEnds(text, text, ends));
  EXPECT_EQ(SummarizeBatch(ends).moved, 3u);
  EXPECT_EQ(SummarizeBatch(ends).untold, SummarizeBatch(whole).untold);
  EXPECT_EQ(SummarizeBatch(ends).untold, whole.moves.size() - 3);
}

TEST_F(JournaledBatch, AMoveThePlanDidNotForeseeGetsAnIntentOfItsOwn) {
  std::vector<PlannedMove> plan = MakeFiles(3);
  PlannedMove other{plan[1].from, music_.Name("other.spc")};
  // The renaming passes over the first planned move, and moves the second elsewhere.
  std::string path = RunBatch(plan, {plan[2], other});
  EXPECT_EQ(checker_.moves, 2);
  Batch batch = Read(path);
  ASSERT_EQ(batch.moves.size(), 4u);
  EXPECT_EQ(batch.moves[0].outcome, JournalMove::kUnknown);
  EXPECT_EQ(batch.moves[3].to, other.to);
  EXPECT_EQ(batch.moves[3].outcome, JournalMove::kMoved);
  // The batch's end counts them as a reader of the whole journal does.
  Batch ends;
  const std::string text = ReadFile(path);
  ASSERT_TRUE(ParseJournalEnds(text, text, ends));
  EXPECT_EQ(SummarizeBatch(ends).moved, 2u);
  EXPECT_EQ(SummarizeBatch(ends).untold, 2u);
  EXPECT_EQ(SummarizeBatch(batch).untold, 2u);

  Undo(path);
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"0.spc", "1.spc", "2.spc"}));
}

TEST_F(JournaledBatch, UndoLeavesWhatChangedSinceAndTellsWhy) {
  std::vector<PlannedMove> plan = MakeFiles(4);
  std::string path = RunBatch(plan, plan);
  WriteFile(plan[0].from, "a new file under the old name");
  fs::remove(plan[1].to);  // its inode is free for the next file
  WriteFile(plan[1].to, "another file under the new name");
  fs::remove(plan[2].to);

  std::vector<UndoOutcome> rows = Undo(path);
  ASSERT_EQ(rows.size(), 4u);
  std::map<std::string, UndoOutcome> byOld;
  for (const UndoOutcome& row : rows) byOld[row.old] = row;
  EXPECT_EQ(byOld[plan[0].from].error, MoveTargetExists);
  EXPECT_STREQ(byOld[plan[1].from].reason, kUndoTextChanged);
  EXPECT_EQ(byOld[plan[2].from].error, MoveSourceMissing);
  EXPECT_TRUE(byOld[plan[3].from].moved);
  EXPECT_EQ(ReadFile(plan[0].from), "a new file under the old name");
  EXPECT_EQ(ReadFile(plan[0].to), "bytes of 0");
  EXPECT_EQ(ReadFile(plan[1].to), "another file under the new name");
  EXPECT_FALSE(fs::exists(plan[1].from));
  EXPECT_EQ(ReadFile(plan[3].from), "bytes of 3");

  // Once the old name is free again, running the undo again takes that file back too.
  fs::remove(plan[0].from);
  rows = Undo(path);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(ReadFile(plan[0].from), "bytes of 0");
}

TEST_F(JournaledBatch, ABatchEndedBeforeItsOutcomesIsTakenBackByWhatTheFilesShow) {
  std::vector<PlannedMove> plan = MakeFiles(3);
  // The journal as a batch killed after two moves leaves it: intents, no outcome.
  std::string text = HeaderLine(HeaderIn({music_.Name("")}, 3));
  for (size_t i = 0; i < plan.size(); ++i) text += IntentLine(i + 1, plan[i].from, plan[i].to, IdentityOf(plan[i].from));
  ASSERT_EQ(mover_.Move(plan[0].from.c_str(), plan[0].to.c_str()), MoveOk);
  ASSERT_EQ(mover_.Move(plan[1].from.c_str(), plan[1].to.c_str()), MoveOk);
  // Then an undo cut short, after it had taken the second file back.
  ASSERT_EQ(mover_.Move(plan[1].to.c_str(), plan[1].from.c_str()), MoveOk);
  std::string path = state_.Name("killed.jsonl");
  WriteFile(path, text + UndoBeginLine("t") + UndoneLine(2, true, ""));

  std::vector<UndoOutcome> rows = Undo(path);
  ASSERT_EQ(rows.size(), 1u);  // the second is back already, the third never moved
  EXPECT_EQ(rows[0].old, plan[0].from);
  EXPECT_TRUE(rows[0].moved);
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"0.spc", "1.spc", "2.spc"}));
  EXPECT_TRUE(Read(path).undoFinished);
}


// A mover that stops before the move numbered `stopAt` (from 1) until the test lets it go:
// a batch caught in the middle of its moves, as long as the test needs.
class HeldMover : public FileMover {
 public:
  HeldMover(FileMover& mover, int stopAt) : mover_(mover), stopAt_(stopAt) {}
  MoveError Move(const char* from, const char* to) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (++moves_ == stopAt_) {
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [&] { return released_; });
    }
    lock.unlock();
    return mover_.Move(from, to);
  }
  void WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return held_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  FileMover& mover_;
  const int stopAt_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int moves_ = 0;
  bool held_ = false, released_ = false;
};

// An undo while its batch is still renaming would take back the files moved so far, record
// the others as back, and leave them renamed once the batch moves them: it is refused.
TEST_F(JournaledBatch, AnUndoOfABatchStillRenamingIsRefused) {
  std::vector<PlannedMove> plan = MakeFiles(6);
  auto before = Snapshot();
  HeldMover held(mover_, 4);
  RenameJournal journal(held, plan, 2);
  std::string error;
  ASSERT_TRUE(journal.Open(JournalFolderPath(), HeaderIn({music_.Name("")}, plan.size()), error)) << error;
  std::thread renaming([&] {
    for (const PlannedMove& move : plan) journal.Move(move.from.c_str(), move.to.c_str());
  });
  held.WaitUntilHeld();  // three files moved, three not yet

  std::vector<std::string> said;
  auto say = [&](const std::string& message) { said.push_back(message); };
  JournalFile undoJournal;
  Batch batch;
  EXPECT_FALSE(ReadNamedBatch(journal.Path(), JournalFolderPath(), undoJournal, batch, say));
  std::string path;
  EXPECT_EQ(FindBatchToUndo(JournalFolderPath(), "", path, undoJournal, batch, say), UndoSearch::Stopped);
  EXPECT_EQ(said.size(), 2u);  // no ASSERT: the batch's thread must be let go and joined
  for (const std::string& message : said) {
    EXPECT_EQ(message, journal.Path() + ": still renaming: wait for it to end");
  }

  held.Release();
  renaming.join();
  ASSERT_TRUE(journal.Close(error)) << error;
  said.clear();
  EXPECT_EQ(FindBatchToUndo(JournalFolderPath(), "", path, undoJournal, batch, say), UndoSearch::Found)
      << testing::PrintToString(said);
  undoJournal.Close();
  EXPECT_EQ(Undo(journal.Path()).size(), 6u);
  EXPECT_EQ(Snapshot(), before);
}

// A batch starting (its journal made and locked, its header not written yet) may be one made
// here or elsewhere: the undo waits for it to end instead of refusing, then takes back the
// batch made here, whether the other one ended elsewhere or moved nothing.
TEST_F(JournaledBatch, AnUndoWaitsForABatchStartingAndTakesBackTheOneMadeHere) {
  std::vector<PlannedMove> plan = MakeFiles(2);
  auto before = Snapshot();
  const std::string done = RunBatch(plan, plan);
  TempFolder elsewhere;
  for (bool movedElsewhere : {true, false}) {
    SCOPED_TRACE(movedElsewhere ? "it ended elsewhere" : "it moved nothing");
    std::string error;
    JournalFile starting;
    const std::string name = JournalTimeStamp(std::chrono::system_clock::now()) + "-ffffffffffffffff.jsonl";
    ASSERT_EQ(starting.CreateNew(JournalFolderPath(), name, error), JournalFile::kCreated) << error;
    ASSERT_EQ(starting.TryLock(error), JournalFile::kLocked) << error;

    std::mutex mutex;
    std::condition_variable told;
    std::vector<std::string> said;
    auto say = [&](const std::string& message) {
      std::lock_guard<std::mutex> lock(mutex);
      said.push_back(message);
      told.notify_all();
    };
    JournalFile undoJournal;
    Batch batch;
    std::string path;
    UndoSearch found = UndoSearch::Stopped;
    std::thread undo([&] { found = FindBatchToUndo(JournalFolderPath(), music_.Name(""), path, undoJournal, batch, say); });
    {
      std::unique_lock<std::mutex> lock(mutex);
      told.wait(lock, [&] { return !said.empty(); });
    }
    if (movedElsewhere) {
      const std::string a = elsewhere.Name("a.spc"), b = elsewhere.Name("b.spc");
      EXPECT_TRUE(starting.Append(HeaderLine(HeaderIn({elsewhere.Name("")}, 1)) + IntentLine(1, a, b, {}) +
                                      OutcomeLine(1, MoveOk) + EndLine("t", {1, 0, 0}), error)) << error;
      starting.Close();
    } else {
      starting.CloseAndRemove(JournalFolderPath() + kFolderSeparator + name);
    }
    undo.join();

    EXPECT_EQ(found, UndoSearch::Found) << testing::PrintToString(said);
    EXPECT_EQ(path, done);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(name + ": a batch is starting; waiting for it to end"), std::string::npos) << said[0];
  }
  EXPECT_EQ(Undo(done).size(), 2u);
  EXPECT_EQ(Snapshot(), before);
}

// ext4 gives a freed inode to the next file made: a stranger of the same size and time of
// change under the new name is told apart by its first bytes.
TEST_F(JournaledBatch, UndoTellsAStrangerOnTheSameInodeByItsHeader) {
  std::vector<PlannedMove> plan = MakeFiles(2);
  std::string path = RunBatch(plan, plan);
  auto modified = fs::last_write_time(plan[0].to);
  {
    std::fstream stranger(plan[0].to, std::ios::in | std::ios::out | std::ios::binary);
    stranger.write("BYTES", 5);  // the same inode and size; the time is put back below
  }
  fs::last_write_time(plan[0].to, modified);

  std::vector<UndoOutcome> rows = Undo(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].moved);
  EXPECT_FALSE(rows[1].moved);
  EXPECT_STREQ(rows[1].reason, kUndoTextChanged);
  EXPECT_EQ(ReadFile(plan[0].to), "BYTES of 0");
}

// A journal written before the header's hash was kept is undone by the rest of the identity.
TEST_F(JournaledBatch, AnIntentWithoutTheHeadersHashIsUndoneAsBefore) {
  std::vector<PlannedMove> plan = MakeFiles(1);
  FileIdentity identity = IdentityOf(plan[0].from);
  ASSERT_TRUE(identity.headerKnown);
  identity.headerKnown = false;
  std::string line = IntentLine(1, plan[0].from, plan[0].to, identity);
  EXPECT_EQ(line.find("header"), std::string::npos);
  ASSERT_EQ(mover_.Move(plan[0].from.c_str(), plan[0].to.c_str()), MoveOk);
  std::string path = state_.Name("old.jsonl");
  WriteFile(path, HeaderLine(HeaderIn({music_.Name("")}, 1)) + line + OutcomeLine(1, MoveOk));
  std::vector<UndoOutcome> rows = Undo(path);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].moved);
  EXPECT_EQ(ReadFile(plan[0].from), "bytes of 0");
}

// A journal that claims a file the renaming could never have named (every new name ends in
// ".spc") moves nothing: a planted journal must not hide a user's notes.
TEST_F(JournaledBatch, UndoMovesOnlyAFileUnderANameTheRenamingGives) {
  WriteFile(music_.Path() / "notes.txt", "a user's notes");
  const std::string notes = music_.Name("notes.txt"), hidden = music_.Name(".hidden");
  std::string path = state_.Name("planted.jsonl");
  WriteFile(path, HeaderLine(HeaderIn({music_.Name("")}, 1)) + IntentLine(1, hidden, notes, IdentityOf(notes)) +
                      OutcomeLine(1, MoveOk));
  std::vector<UndoOutcome> rows = Undo(path);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].moved);
  EXPECT_STREQ(rows[0].reason, kUndoTextNotRenamed);
  EXPECT_EQ(FileNames(music_.Path()), std::vector<std::string>{"notes.txt"});
}

// A journal cut short (a full disk, a kill) is told once, by the undo that accounts for its
// last line; read again, it is no longer damaged.
TEST_F(JournaledBatch, ALineCutShortIsToldByOneUndoOnly) {
  std::vector<PlannedMove> plan = MakeFiles(2);
  std::string text = HeaderLine(HeaderIn({music_.Name("")}, 2));
  for (size_t i = 0; i < plan.size(); ++i) {
    text += IntentLine(i + 1, plan[i].from, plan[i].to, IdentityOf(plan[i].from));
  }
  for (const PlannedMove& move : plan) ASSERT_EQ(mover_.Move(move.from.c_str(), move.to.c_str()), MoveOk);
  std::string path = state_.Name("cut.jsonl");
  WriteFile(path, text + OutcomeLine(1, MoveOk) + "{\"outcome\":2,\"mo");

  Batch cut = Read(path);
  ASSERT_EQ(cut.damages.size(), 1u);
  EXPECT_EQ(cut.damages[0].line, 5);
  EXPECT_EQ(cut.cutLine, 5);
  EXPECT_FALSE(HasDamageBeyondCut(cut));
  EXPECT_EQ(Undo(path).size(), 2u);

  Batch undone = Read(path);
  EXPECT_TRUE(undone.damages.empty()) << undone.damages[0].line << ": " << undone.damages[0].reason;
  EXPECT_TRUE(undone.undoFinished);
  EXPECT_EQ(UndoStateOf(undone), UndoState::kYes);
  EXPECT_EQ(FileNames(music_.Path()), (std::vector<std::string>{"0.spc", "1.spc"}));

  // The last line of a batch still running is a write under way: history tells no damage.
  std::string running = state_.Name("running.jsonl");
  WriteFile(running, text + "{\"outcome\":1,\"mo");
  fs::permissions(running, fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> said;
  auto say = [&](const std::string& message) { said.push_back(message); };
  Batch read;
  ASSERT_TRUE(ReadBatchSummary(running, read, say)) << testing::PrintToString(said);
  EXPECT_EQ(read.damages.size(), 1u);
  JournalFile lock;
  std::string error;
  ASSERT_TRUE(lock.OpenForAppend(running, error)) << error;
  ASSERT_EQ(lock.TryLock(error), JournalFile::kLocked) << error;
  ASSERT_TRUE(ReadBatchSummary(running, read, say)) << testing::PrintToString(said);
  EXPECT_TRUE(read.damages.empty());

  // A damaged line elsewhere still counts.
  Batch other = ParseJournal(text + "{oops\n" + "{\"outcome\":2,\"mo");
  EXPECT_TRUE(HasDamageBeyondCut(other));
}

// A batch's first and last lines tell what it did as the whole journal does, at each stage:
// ended, partly undone, wholly undone. A journal whose last line is no summary is read whole.
TEST_F(JournaledBatch, TheEndsOfAJournalTellWhatTheWholeTells) {
  std::vector<PlannedMove> plan = MakeFiles(100);
  std::string path = RunBatch(plan, plan);
  auto check = [&](UndoState state, uint64_t restored) {
    std::string head, tail, error;
    ASSERT_TRUE(ReadJournal(path, 4096, head, tail, error)) << error;
    ASSERT_FALSE(tail.empty());  // the journal is far larger than its two ends
    Batch ends, whole = Read(path);
    ASSERT_TRUE(ParseJournalEnds(head, tail, ends));
    EXPECT_TRUE(ends.summarized);
    EXPECT_TRUE(ends.moves.empty());
    EXPECT_EQ(ends.header.folders, whole.header.folders);
    BatchSummary fromEnds = SummarizeBatch(ends), fromWhole = SummarizeBatch(whole);
    EXPECT_EQ(fromEnds.moved, 100u);
    EXPECT_EQ(fromEnds.moved, fromWhole.moved);
    EXPECT_EQ(fromEnds.untold, fromWhole.untold);
    EXPECT_EQ(fromEnds.restored, restored);
    EXPECT_EQ(fromWhole.restored, restored);
    EXPECT_EQ(UndoStateOf(ends), state);
    EXPECT_EQ(UndoStateOf(whole), state);
  };
  check(UndoState::kNo, 0);
  const fs::path away = state_.Path() / "away.spc";
  fs::rename(plan[7].to, away);  // one file gone: the undo leaves it
  Undo(path);
  check(UndoState::kPartly, 99);
  fs::rename(away, plan[7].to);  // back: undone again, the batch is wholly back
  Undo(path);
  check(UndoState::kYes, 100);

  // Cut short after its intents: the ends do not tell, so the whole is read.
  std::string text = ReadFile(path);
  std::string head = text.substr(0, text.find('\n') + 1);
  Batch batch;
  EXPECT_FALSE(ParseJournalEnds(head, head + IntentLine(1, plan[0].from, plan[0].to, {}), batch));
  EXPECT_FALSE(ParseJournalEnds(head, text.substr(0, text.size() - 1), batch));  // no line end
}

// A made file (a playlist) lies in a folder of the batch or below its bases; its removal
// is read back, and a line naming a file elsewhere stands for nothing.
TEST(JournalLines, MadeFilesAreReadInTheBatchsFoldersAndNoneElsewhere) {
  const std::string game = kMusic + "Game" + kFolderSeparator;
  BatchHeader header = HeaderIn({kMusic}, 1);
  header.bases = {kMusic};
  Batch batch = ParseJournal(HeaderLine(header) + MadeFileLine(kMusic + "music.m3u8", 10, 7, MadeKind::kPlaylist) +
                             MadeFileLine(game + "Game.m3u8", 20, 8, MadeKind::kPlaylist) + MadeFileRemovedLine(game + "Game.m3u8", true));
  EXPECT_TRUE(batch.damages.empty()) << batch.damages[0].reason;
  ASSERT_EQ(batch.madeFiles.size(), 2u);
  EXPECT_EQ(batch.madeFiles[0].size, 10u);
  EXPECT_EQ(batch.madeFiles[0].hash, 7u);
  EXPECT_EQ(batch.madeFiles[1].undo, MadeFileEntry::kRemoved);
  ASSERT_EQ(MadeFilesToRemove(batch).size(), 1u);
  EXPECT_TRUE(HasMovesToUndo(batch));

  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a file elsewhere", HeaderLine(header) + MadeFileLine(kRoot + "etc" + kFolderSeparator + "passwd", 1, 1, MadeKind::kPlaylist)},
      {"a file below no base", HeaderLine(HeaderIn({kMusic}, 1)) + MadeFileLine(game + "Game.m3u8", 1, 1, MadeKind::kPlaylist)},
      {"a file up", HeaderLine(header) + MadeFileLine(game + ".." + kFolderSeparator + ".." + kFolderSeparator + "x", 1, 1, MadeKind::kPlaylist)},
      {"no size", HeaderLine(header) + "{\"madeFile\":\"" + kMusic + "x\",\"hash\":1}\n"},
      {"the removal of no file", HeaderLine(header) + MadeFileRemovedLine(game + "Game.m3u8", true)},
  };
  for (const Case& c : cases) {
    Batch damaged = ParseJournal(c.text);
    EXPECT_EQ(damaged.damages.size(), 1u) << c.what;
    EXPECT_TRUE(damaged.madeFiles.empty()) << c.what;
  }
}

// A made file's kind is read back (a set's member or a playlist) and a line written before
// kinds were told is read as it was; a kind not known here stands for nothing.
TEST(JournalLines, MadeFilesKeepTheirKindAndOlderLinesHaveNone) {
  BatchHeader header = HeaderIn({kMusic}, 1);
  const std::string older = MadeFileLine(kMusic + "old.spc", 3, 4, MadeKind::kUntold);  // no kind, as before
  ASSERT_EQ(older.find("kind"), std::string::npos);
  Batch batch = ParseJournal(HeaderLine(header) + MadeFileLine(kMusic + "a.spc", 1, 2, MadeKind::kMember) +
                             MadeFileLine(kMusic + "a.m3u8", 1, 2, MadeKind::kPlaylist) + older);
  EXPECT_TRUE(batch.damages.empty()) << batch.damages[0].reason;
  ASSERT_EQ(batch.madeFiles.size(), 3u);
  EXPECT_EQ(batch.madeFiles[0].kind, MadeKind::kMember);
  EXPECT_EQ(batch.madeFiles[1].kind, MadeKind::kPlaylist);
  EXPECT_EQ(batch.madeFiles[2].kind, MadeKind::kUntold);
  BatchSummary summary = SummarizeBatch(batch);
  EXPECT_EQ(summary.made, 3u);
  EXPECT_EQ(summary.unpacked, 1u);

  std::string unknown = older;
  unknown.insert(unknown.rfind('}'), ",\"kind\":\"x\"");
  Batch strange = ParseJournal(HeaderLine(header) + unknown);
  EXPECT_EQ(strange.damages.size(), 1u);
  EXPECT_TRUE(strange.madeFiles.empty());
}

// The end line's count of unpacked members is read back; an older end line has none, and
// one counting more members than made files is damaged.
TEST(JournalLines, EndLinesCountUnpackedMembersApartFromOtherMadeFiles) {
  const std::string head = HeaderLine(HeaderIn({kMusic}, 0));
  struct Case {
    std::string end;
    bool readable;
    uint64_t made, unpacked;
  };
  const Case cases[] = {
      {EndLine("t", {0, 0, 0, 5, 3}), true, 5, 3},
      {"{\"end\":\"t\",\"moved\":0,\"untold\":0,\"restored\":0,\"made\":4}\n", true, 4, 0},
      {"{\"end\":\"t\",\"moved\":0,\"untold\":0,\"restored\":0,\"made\":1,\"unpacked\":2}\n", false, 0, 0},
  };
  for (const Case& c : cases) {
    Batch batch;
    ASSERT_EQ(ParseJournalEnds(head, head + c.end, batch), c.readable) << c.end;
    if (!c.readable) continue;
    EXPECT_EQ(batch.summary.made, c.made) << c.end;
    EXPECT_EQ(batch.summary.unpacked, c.unpacked) << c.end;
  }
}

// A companion's move says so (its name need not be a song's), and a rewritten playlist
// keeps its old bytes exactly, whatever they are.
TEST(JournalLines, CompanionsAndRewrittenPlaylistsAreReadBackAsWritten) {
  const std::string game = kMusic + "Game" + kFolderSeparator;
  BatchHeader header = HeaderIn({kMusic}, 1);
  header.bases = {kMusic};
  const std::string old("#EXTM3U\r\n01.spc\r\n\xFF\x00\xC3", 18);
  Batch batch = ParseJournal(HeaderLine(header) + IntentLine(1, kMusic + "cover.jpg", game + "cover.jpg", {}, true) +
                             IntentLine(2, kMusic + "a.spc", game + "A.spc", {}) +
                             RewrittenFileLine(game + "list.m3u", old, 123456789012345ull, 40, 9) +
                             RewrittenFileRestoredLine(game + "list.m3u", false));
  EXPECT_TRUE(batch.damages.empty()) << batch.damages[0].reason;
  ASSERT_EQ(batch.moves.size(), 2u);
  EXPECT_TRUE(batch.moves[0].companion);
  EXPECT_FALSE(batch.moves[1].companion);
  ASSERT_EQ(batch.rewrittenFiles.size(), 1u);
  const RewrittenFileEntry& file = batch.rewrittenFiles[0];
  EXPECT_EQ(file.old, old);
  EXPECT_EQ(file.modified, 123456789012345ull);
  EXPECT_EQ(file.size, 40u);
  EXPECT_EQ(file.hash, 9u);
  EXPECT_EQ(file.undo, RewrittenFileEntry::kKept);
  EXPECT_EQ(RewritesToUndo(batch).size(), 1u);

  Batch elsewhere = ParseJournal(HeaderLine(header) +
                                 RewrittenFileLine(kRoot + "etc" + kFolderSeparator + "list.m3u", old, 1, 1, 1));
  EXPECT_EQ(elsewhere.damages.size(), 1u);
  EXPECT_TRUE(elsewhere.rewrittenFiles.empty());
}

// The end of a batch counts its moves, not the folders --folders made: a batch whose every
// move failed still has its empty folder to remove, so the search reads it whole.
TEST_F(JournaledBatch, ABatchThatMadeFoldersIsFoundForThemThoughItsEndCountsNoMove) {
  const std::string game = music_.Name("Game") + kFolderSeparator;
  fs::create_directory(music_.Path() / "Game");
  BatchHeader header = HeaderIn({music_.Name("")}, 1);
  header.bases = {music_.Name("")};
  ASSERT_TRUE(fs::create_directories(JournalFolderPath()));
  fs::permissions(JournalFolderPath(), fs::perms::owner_all);
  const std::string path = JournalFolderPath() + kFolderSeparator + "20260102-030405-000006-0123456789abcdef.jsonl";
  // Long enough that only its ends are read at first.
  std::string text = HeaderLine(header) + FolderLine(game);
  for (uint64_t i = 1; i <= 2000; ++i) {
    const std::string name = std::to_string(i) + ".spc";
    text += IntentLine(i, music_.Name(name), game + name, {}) + OutcomeLine(i, MoveTargetExists);
  }
  WriteFile(path, text + EndLine("t", {}));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  JournalFile journal;
  Batch batch;
  std::string found;
  auto say = [](const std::string& message) { ADD_FAILURE() << message; };
  EXPECT_EQ(FindBatchToUndo(JournalFolderPath(), "", found, journal, batch, say), UndoSearch::Found);
  EXPECT_EQ(found, path);
  EXPECT_EQ(FoldersToRemove(batch).size(), 1u);
}

TEST_F(JournaledBatch, ABatchOfLinkedFoldersIsUndoneInTheFolderTheLinkLedTo) {
#ifdef _WIN32
  GTEST_SKIP() << "a junction is taken as the drop gives it";
#else
  fs::create_directory(music_.Path() / "real");
  fs::create_directory_symlink(music_.Path() / "real", music_.Path() / "alias");
  const std::string alias = music_.Name("alias/");
  WriteFile(music_.Path() / "real" / "a.spc", "bytes of a");
  std::vector<PlannedMove> plan{{alias + "a.spc", alias + "A.spc"}};
  BatchHeader header = MakeBatchHeader(plan, "%2", "");
  EXPECT_EQ(header.folders, std::vector<std::string>{alias});
  EXPECT_EQ(header.realFolders, std::vector<std::string>{RealFolder(music_.Name("real/"))});

  RenameJournal journal(mover_, plan);
  std::string error;
  ASSERT_TRUE(journal.Open(JournalFolderPath(), header, error)) << error;
  ASSERT_EQ(journal.Move(plan[0].from.c_str(), plan[0].to.c_str()), MoveOk);
  ASSERT_TRUE(journal.Close(error)) << error;
  fs::remove(music_.Path() / "alias");  // the link is gone; its folder is not

  JournalFile file;
  Batch batch;
  auto say = [](const std::string& message) { ADD_FAILURE() << message; };
  ASSERT_TRUE(ReadNamedBatch(journal.Path(), "", file, batch, say));
  std::string undone;
  ASSERT_TRUE(UndoBatch(batch, file, mover_, [&](size_t, const UndoOutcome& row) { undone = row.old; }, error)) << error;
  EXPECT_EQ(undone, RealFolder(music_.Name("real/")) + "a.spc");
  EXPECT_EQ(FileNames(music_.Path() / "real"), std::vector<std::string>{"a.spc"});
#endif
}

TEST_F(JournaledBatch, PruningRemovesTheJournalsOlderThanItsDaysButARunningOne) {
  using namespace std::chrono;
  const system_clock::time_point now = sys_days(year(2026) / 12 / 24) + hours(12);
  ASSERT_TRUE(fs::create_directories(JournalFolderPath()));
  fs::permissions(JournalFolderPath(), fs::perms::owner_all);
  // b is just past the four days; e, three and a half days old, is within them.
  for (const char* name : {"20261201-000000-000000-a.jsonl", "20261220-115959-000000-b.jsonl",
                           "20261221-000000-000000-e.jsonl", "20261222-000000-000000-c.jsonl", "notes.jsonl"}) {
    WriteFile(fs::path(JournalFolderPath()) / name, "");
  }
  // A batch that began long ago and still runs keeps its journal.
  JournalFile running;
  std::string error;
  ASSERT_EQ(running.CreateNew(JournalFolderPath(), "20250101-000000-000000-d.jsonl", error), JournalFile::kCreated);
  ASSERT_EQ(running.TryLock(error), JournalFile::kLocked) << error;

  std::vector<std::string> said;
  size_t removed = 0;
  EXPECT_TRUE(PruneJournals(JournalFolderPath(), 4, now, removed, [&](const std::string& m) { said.push_back(m); }));
  EXPECT_EQ(removed, 2u);
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(FileNames(JournalFolderPath()),
            (std::vector<std::string>{"20250101-000000-000000-d.jsonl", "20261221-000000-000000-e.jsonl",
                                      "20261222-000000-000000-c.jsonl", "notes.jsonl"}));
}

TEST(JournalFolderReading, AFolderThatCannotBeReadIsSaidNotTakenForEmpty) {
  TempFolder state;
  WriteFile(state.Path() / "journal", "a file where the folder should be");
  std::vector<std::string> said, paths;
  EXPECT_FALSE(JournalsNewestFirst(state.Name("journal"), paths, [&](const std::string& m) { said.push_back(m); }));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("cannot read the journal folder " + state.Name("journal") + ": ", 0), 0u) << said[0];
  said.clear();
  EXPECT_TRUE(JournalsNewestFirst(state.Name("none"), paths, [&](const std::string& m) { said.push_back(m); }));
  EXPECT_TRUE(paths.empty());
  EXPECT_TRUE(said.empty());
}

// A window's batch is told by the folder that holds all its files.
TEST(BatchHeaderFolder, TheCommonFolderOfTheFilesIsTheDeepestThatHoldsThemAll) {
  const std::string s(1, kFolderSeparator);
  struct Case {
    std::vector<std::string> folders;
    std::string common;
  };
  const Case cases[] = {
      {{s + "music" + s + "spc" + s}, s + "music" + s + "spc"},
      {{s + "music" + s + "a" + s, s + "music" + s + "b" + s + "c" + s}, s + "music"},
      {{s + "music" + s + "ab" + s, s + "music" + s + "a" + s}, s + "music"},  // not "/music/a"
      {{s + "music" + s, s + "video" + s}, s},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommonFolderOf(c.folders), c.common) << (c.folders.empty() ? "" : c.folders.back());
  }
}

TEST(JournalTime, AJournalsNameTellsWhenItsBatchBegan) {
  using namespace std::chrono;
  const auto moment = sys_days(year(2026) / 2 / 3) + hours(4) + minutes(5) + seconds(6) + microseconds(7);
  system_clock::time_point read;
  ASSERT_TRUE(TimeOfJournalName(JournalTimeStamp(moment) + "-0123456789abcdef.jsonl", read));
  EXPECT_EQ(read, moment);
  for (const char* name : {"notes.jsonl", "2026-02-03-040506-000007.jsonl", "20261302-040506-000007.jsonl", ""}) {
    EXPECT_FALSE(TimeOfJournalName(name, read)) << name;
  }
}

}  // namespace
