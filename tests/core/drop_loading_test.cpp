// A drop loaded by several threads ends exactly as the load of one file after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "format/format_new_name.h"
#include "tests/core/renamer_fixture.h"
#include "tests/core/samples.h"
#include "core/drop_loading.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

// A load with one worker is the reference the others are compared with, so 1 is not among the
// sizes.
const int kPoolSizes[] = {2, 3, 8, kMaxLoadWorkers};

// Every field of an entry, one text each, so that a difference names its field.
std::vector<std::string> FieldsOf(const SpcTag& entry) {
  std::vector<std::string> fields;
  auto number = [&](const char* key, long long value) {
    fields.push_back(std::string(key) + "=" + std::to_string(value));
  };
  auto text = [&](const char* key, const char* value) {
    fields.push_back(std::string(key) + "=" + value);
  };
  // The order of these calls fixes each field's index: `path` must stay second, as the test of the
  // codecs reads `expected[0][1]` and skips the five characters of "path=".
  number("source", entry.source);
  text("path", entry.path);
  // `path` may hold a cut name, so two entries could agree there and still stand for different
  // files; the whole name is compared too.
  text("fileSystemName", FileSystemNameOf(entry));
  number("nameCut", IsNameCut(entry));
  number("binaryHeader", entry.binaryHeader);
  text("song", entry.song);
  text("game", entry.game);
  text("artist", entry.artist);
  text("dumper", entry.dumper);
  text("comments", entry.comments);
  text("ostTitle", entry.ostTitle);
  text("publisher", entry.publisher);
  text("dateText", entry.dateText);
  number("ostTrack", entry.ostTrack);
  number("fileTrackLetter", entry.fileTrackLetter);
  number("fileTrackNumber", entry.fileTrackNumber);
  number("ostDisc", entry.ostDisc);
  number("fileDisc", entry.fileDisc);
  number("copyrightYear", entry.copyrightYear);
  number("dateDay", entry.dateDay);
  number("dateMonth", entry.dateMonth);
  number("dateYear", entry.dateYear);
  number("emulator", entry.emulator);
  number("mutedVoices", entry.mutedVoices);
  number("mixLevel", entry.mixLevel);
  number("introLength", entry.introLength);
  number("loopLength", entry.loopLength);
  number("loopCount", entry.loopCount);
  number("endLength", entry.endLength);
  number("fadeLength", entry.fadeLength);
  return fields;
}

// What one load left behind, copied out as text: the list is global and the next drop replaces it,
// so two loads can't be compared in place.
struct Loaded {
  std::vector<std::vector<std::string>> entries;
  std::vector<std::string> column0;
  std::vector<std::string> column1;
};

// A drop whose names the workers may read themselves, each asked once.
class AnyThreadDrop : public MemoryDrop {
 public:
  using MemoryDrop::MemoryDrop;
  bool NamesOnAnyThread() const override { return true; }
  std::string NameAt(int index) override {
    {
      // Several workers may be in here at once, and neither the vector nor the flag is atomic. The
      // lock ends before the base class reads the name, so those reads may still overlap.
      std::lock_guard<std::mutex> lock(mutex);
      asked.push_back(index);
      if (std::this_thread::get_id() != caller) fromWorkers = true;
    }
    return MemoryDrop::NameAt(index);
  }
  std::mutex mutex;
  std::vector<int> asked;
  // Taken when the drop is built, so the drop must be built on the thread that then calls
  // AddDroppedFiles.
  std::thread::id caller = std::this_thread::get_id();
  bool fromWorkers = false;
};

class DropLoadingTest : public RenamerTest {
 protected:
  // Every kind a drop can hold: SPC files with and without an extended tag (the real
  // samples), a save state, files too short or of another kind, a folder, a missing file,
  // names too long for `path` (one recognised, one not), and one path dropped again.
  std::vector<std::string> MixedDrop() {
    std::vector<std::string> names;
    for (const auto& sample : fs::directory_iterator(QUILLORY_SAMPLES_DIR)) {
      if (sample.path().extension() == ".spc") names.push_back(sample.path().string());
    }
    // A directory is listed in no set order; sorting gives the same drop on every run.
    std::sort(names.begin(), names.end());
    std::string saveState(266879, '\0');
    // The text is 21 characters long and replaces 21 zero bytes, so the size stays 266879.
    saveState.replace(0, 21, "ZSNES Save State File");
    WriteFile(folder.Path() / "state.zst", saveState);
    WriteFile(folder.Path() / "notes.txt", "not a sound file");
    // With a separator and "cut.spc", 8 characters more, a folder of 250 gives a name of 258, over
    // the 255 that `path` keeps. "gone.spc" is as long but is never written.
    fs::path deep = FolderOfLength(250);
    WriteFile(deep / "cut.spc", SpcBytes({.song = "Cut"}));
    std::string again = AddSpc("03 - again.spc", {.song = "Again", .game = "G"});
    std::vector<std::string> more = {
        folder.Name("state.zst"),   folder.Name("notes.txt"),   folder.Name("missing.spc"),
        folder.Path().string(),     (deep / "cut.spc").string(), (deep / "gone.spc").string(),
        again,                      AddSpc("wkhf-1-04a.spc", {.song = "Tail"}),
        again,                      again};
    names.insert(names.end(), more.begin(), more.end());
    return names;
  }

  // Loads `names` with the given number of workers and returns copies of the entries and of both
  // columns. `namesOnAnyThread` picks which of two drops with the same names is used: the one that
  // lets workers read names, or the plain one.
  Loaded Load(const std::vector<std::string>& names, int workers, bool namesOnAnyThread = false) {
    AnyThreadDrop anyThread(names);
    MemoryDrop callerOnly(names);
    MemoryDrop& drop = namesOnAnyThread ? anyThread : callerOnly;
    AddDroppedFiles(drop, codec, {.workers = workers});
    EXPECT_TRUE(drop.released);
    if (namesOnAnyThread) {
      std::vector<int> asked = anyThread.asked;
      // Workers ask in any order, so the indices are sorted first. Equal to 0, 1, 2 and so on,
      // they show that none was left out or asked twice: 0, 1, 1 for three names would fail at
      // index 2.
      std::sort(asked.begin(), asked.end());
      EXPECT_EQ(asked.size(), names.size());
      for (int i = 0; i < static_cast<int>(asked.size()); ++i) EXPECT_EQ(asked[i], i) << "each name asked once";
      // With one worker, or at most one name, nothing is expected about which thread read it.
      if (workers > 1 && names.size() > 1) {
        EXPECT_TRUE(anyThread.fromWorkers) << "read by the workers";
      }
    }
    Loaded loaded;
    for (const SpcTag* entry = g_fileList; entry != nullptr; entry = entry->next) {
      loaded.entries.push_back(FieldsOf(*entry));
    }
    // The preview works on the list just loaded and fills the columns, so it has to come before
    // they are read.
    Preview(kDefaultFormat);
    loaded.column0 = Column0();
    loaded.column1 = Column1();
    return loaded;
  }

  // Compares the load by one worker with each pool size, once with names read by the caller and
  // once by the workers: four sizes, so eight loads. An ASSERT that fails here leaves this helper
  // only, not the test that called it.
  void ExpectSameAsOneAfterAnother(const std::vector<std::string>& names) {
    Loaded expected = Load(names, 1);
    // Each dropped name gets an entry, also a folder, a missing file or a path dropped before.
    ASSERT_EQ(expected.entries.size(), names.size());
    for (int workers : kPoolSizes) {
      for (bool namesOnAnyThread : {false, true}) {
        SCOPED_TRACE("workers " + std::to_string(workers) + (namesOnAnyThread ? ", names read by the workers" : ""));
        Loaded loaded = Load(names, workers, namesOnAnyThread);
        ASSERT_EQ(loaded.entries.size(), expected.entries.size());
        for (std::size_t i = 0; i < expected.entries.size(); ++i) {
          ASSERT_EQ(loaded.entries[i], expected.entries[i]) << "entry " << i;
        }
        EXPECT_EQ(loaded.column0, expected.column0);
        EXPECT_EQ(loaded.column1, expected.column1);
      }
    }
  }
};

TEST_F(DropLoadingTest, MixedDropEndsAsTheLoadOneAfterAnother) {
  // Must come before MixedDrop, which lists the samples' folder and would throw if it were not
  // there.
  SKIP_WITHOUT_SAMPLES();
  std::vector<std::string> names = MixedDrop();
  Loaded one = Load(names, 1);
  // The mixture is what it claims to be.
  auto count = [&](const char* text) {
    return std::count(one.column1.begin(), one.column1.end(), std::string(text));
  };
  EXPECT_GE(count("* Not an SPC"), 8);
  // The file is called "03 - again.spc"; the capital A can only come from its tag, so this row
  // shows a tag that was read and formatted.
  EXPECT_NE(std::find(one.column1.begin(), one.column1.end(), "03 - Again.spc"), one.column1.end());
  ExpectSameAsOneAfterAnother(names);
}

// Thousands of files: the names are read ahead of the loads and the loads wait on names.
TEST_F(DropLoadingTest, LargeDropEndsAsTheLoadOneAfterAnother) {
  SKIP_WITHOUT_SAMPLES();
  std::vector<std::string> mixed = MixedDrop();
  // Filled with whole copies of the mixture, so it may end somewhat above 6000. The mixture has at
  // least the ten names MixedDrop adds itself, so the loop ends.
  std::vector<std::string> names;
  while (names.size() < 6000) names.insert(names.end(), mixed.begin(), mixed.end());
  ExpectSameAsOneAfterAnother(names);
}

TEST_F(DropLoadingTest, SmallDropsOnLargePools) {
  std::string a = AddSpc("a.spc", {.song = "A"});
  // No file, one, and two of which "b" was never written: fewer files than workers, down to none
  // at all, where the list must come out empty.
  for (const auto& names : std::vector<std::vector<std::string>>{{}, {a}, {a, folder.Name("b")}}) {
    ExpectSameAsOneAfterAnother(names);
  }
}

// The names are read and the progress told on the thread that drops, never on a worker.
class RecordingDrop : public MemoryDrop {
 public:
  using MemoryDrop::MemoryDrop;
  // This drop does not override NamesOnAnyThread, so even with 8 workers the loader has to ask for
  // names on the caller's thread.
  std::string NameAt(int index) override {
    asked.push_back(index);
    if (std::this_thread::get_id() != caller) foreignThread = true;
    return MemoryDrop::NameAt(index);
  }
  std::thread::id caller = std::this_thread::get_id();
  std::vector<int> asked;
  bool foreignThread = false;
};

class RecordingProgress : public LoadProgress {
 public:
  void FilesRead(int done, int total) override {
    if (std::this_thread::get_id() != caller) foreignThread = true;
    // The count may repeat but not fall, nor pass the total: after 100, another 100 is accepted
    // and 99 is marked as wrong.
    if (done < last || done > total) wrongCount = true;
    last = done;
    ++reports;
  }
  std::thread::id caller = std::this_thread::get_id();
  int last = 0;
  int reports = 0;
  bool foreignThread = false;
  bool wrongCount = false;
};

TEST_F(DropLoadingTest, DropAndProgressStayOnTheCallersThread) {
  // One file on disk dropped 5000 times; the indices still differ, so the check that each was
  // asked once holds its meaning.
  std::vector<std::string> names(5000, AddSpc("a.spc", {.song = "A"}));
  for (int workers : {1, 8}) {
    SCOPED_TRACE("workers " + std::to_string(workers));
    RecordingDrop drop(names);
    RecordingProgress progress;
    AddDroppedFiles(drop, codec, {.workers = workers, .progress = &progress});
    std::vector<int> asked = drop.asked;
    std::sort(asked.begin(), asked.end());
    ASSERT_EQ(asked.size(), names.size());  // each name asked once
    for (int i = 0; i < static_cast<int>(asked.size()); ++i) ASSERT_EQ(asked[i], i);
    EXPECT_FALSE(drop.foreignThread);
    EXPECT_TRUE(drop.released);
    // How often progress is told is left open; only silence is a failure.
    EXPECT_GT(progress.reports, 0);
    EXPECT_FALSE(progress.foreignThread);
    EXPECT_FALSE(progress.wrongCount);
  }
}

// A codec whose conversions keep a state, as iconv's do: it makes ASCII letters capitals,
// and notes when a thread other than the first that used it asks it.
class OneThreadCodec : public NameCodec {
 public:
  // The counter and the flag belong to the test and are shared by each codec made from this one,
  // so they must outlive them all.
  OneThreadCodec(bool makesMore, std::atomic<int>& made, std::atomic<bool>& shared)
      : makesMore_(makesMore), made_(made), shared_(shared) {}
  std::string ToEngine(const std::string& name) override {
    Use();
    std::string text = name;
    // The change to capitals makes a conversion visible in the result; a name that skipped it
    // would keep its small letters.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }
  std::string ToFileSystem(const std::string& text) override {
    // The text comes back unchanged, but the call still counts as a use, as it would for a
    // converter with a state.
    Use();
    return text;
  }
  std::size_t CharacterLength(const char*) override { return 1; }
  // Null tells the loader that no other thread can have a codec. A new codec has no owner until
  // its first conversion, so it may be made on one thread and used on another.
  std::unique_ptr<NameCodec> NewForThread() override {
    if (!makesMore_) return nullptr;
    ++made_;
    return std::make_unique<OneThreadCodec>(true, made_, shared_);
  }

 private:
  void Use() {
    // The first thread to convert becomes the owner. Without the lock, two threads arriving
    // together could both find no owner and the sharing would go unnoticed.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!owner_) owner_ = std::this_thread::get_id();
    if (*owner_ != std::this_thread::get_id()) shared_ = true;
  }

  bool makesMore_;
  std::atomic<int>& made_;
  std::atomic<bool>& shared_;
  std::mutex mutex_;
  std::optional<std::thread::id> owner_;
};

// Each worker converts its names with a codec of its own; where none can be made, the
// caller's thread converts them all. Either way the names are as converted one after another.
TEST_F(DropLoadingTest, NamesConvertedOnTheWorkersAreAsConvertedOneAfterAnother) {
  SKIP_WITHOUT_SAMPLES();
  std::vector<std::string> mixed = MixedDrop();
  std::vector<std::string> names;
  while (names.size() < 3000) names.insert(names.end(), mixed.begin(), mixed.end());
  // Loads the names through a fresh codec and returns the entries; `made` receives the number of
  // codecs made for other threads. The drop is a plain MemoryDrop, so what moves to the workers
  // here is the conversion, not the reading of names.
  auto load = [&](int workers, bool makesMore, int* made) {
    std::atomic<int> madeCodecs{0};
    std::atomic<bool> shared{false};
    OneThreadCodec first(makesMore, madeCodecs, shared);
    MemoryDrop drop(names);
    AddDroppedFiles(drop, first, {.workers = workers});
    std::vector<std::vector<std::string>> entries;
    for (const SpcTag* entry = g_fileList; entry != nullptr; entry = entry->next) entries.push_back(FieldsOf(*entry));
    EXPECT_FALSE(shared) << "a codec asked from two threads, workers " << workers;
    *made = madeCodecs;
    return entries;
  };
  int made = 0;
  std::vector<std::vector<std::string>> expected = load(1, true, &made);
  ASSERT_EQ(expected.size(), names.size());
  const std::string& path = expected[0][1];  // "path=..."
  // The search starts after "path=", whose own letters are small.
  EXPECT_TRUE(std::none_of(path.begin() + 5, path.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
      << "converted to capitals: " << path;
  for (bool makesMore : {true, false}) {
    SCOPED_TRACE(makesMore ? "a codec for each worker" : "no codec for another thread");
    EXPECT_EQ(load(8, makesMore, &made), expected);
    // Eight workers take eight codecs, so the caller's own is not lent to one of them. A refusal
    // returns before the count goes up, hence 0.
    EXPECT_EQ(made, makesMore ? 8 : 0);
  }
}

// The renaming after a parallel load moves the same files to the same names, duplicates
// included (the second move of one file finds it gone).
TEST_F(DropLoadingTest, RenamingAfterAParallelLoadIsTheSame) {
  // Renaming changes the files, so each run gets a folder of its own. The outcome holds file names
  // without their folder, so that runs in different places can be compared.
  auto renameIn = [&](const fs::path& place, int workers) {
    fs::create_directory(place);
    std::string a = (place / "a.spc").string();
    WriteFile(a, SpcBytes({.song = "Song"}));
    WriteFile(place / "b.spc", SpcBytes({.song = "Song"}));
    WriteFile(place / "c.txt", "text");
    // Both songs are called "Song", so "%2" gives a.spc and b.spc the same new name; a.spc is also
    // dropped twice and c.txt is no SPC file.
    MemoryDrop drop({a, (place / "b.spc").string(), (place / "c.txt").string(), a});
    AddDroppedFiles(drop, codec, {.workers = workers});
    Preview("%2");
    // The log is kept for the whole test; without this, a run would also list the moves of the
    // runs before it.
    log.moves.clear();
    Rename();
    std::vector<std::string> outcome = FileNames(place);
    // The moves are added in the order they were made, each with its error code, so a changed
    // order or a different failure shows even if the folder ends the same.
    for (const MoveLog::Move& move : log.moves) {
      outcome.push_back(fs::path(move.from).filename().string() + " -> " + move.newName + " " +
                        std::to_string(move.error));
    }
    return outcome;
  };
  std::vector<std::string> expected = renameIn(folder.Path() / "one", 1);
  for (int workers : kPoolSizes) {
    EXPECT_EQ(renameIn(folder.Path() / ("pool" + std::to_string(workers)), workers), expected)
        << "workers " << workers;
  }
}

}  // namespace
