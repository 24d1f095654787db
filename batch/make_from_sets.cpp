#include <map>
#include <string_view>

#include "batch/batch.h"
#include "batch/row_folders.h"
#include "core/status_texts.h"
#include "sets/set_reader.h"
#include "system/file_contents.h"
#include "system/path.h"

namespace quillory {

namespace {

// The file's own name in the folder its walk reaches: the new full name's last piece (a
// clash numbered apart changed it, not the folders).
std::string NameOf(const Row& row) { return AfterLastSystemSeparator(row.newFile.c_str()); }

std::string_view BytesText(const std::vector<uint8_t>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

constexpr char kJournalNotWritten[] = "the journal could not be written";

// The row's folders walked (made where missing, journaled), then its file made there (its
// making journaled before, with the set's): never over a file, flushed.
void MakeRowFile(Row& row, const std::vector<uint8_t>& bytes, RenameJournal* journal) {
  FolderWalk walk(row.foldered->base);
  row.error = MoveFailed;
  if (walk.IsOpen() && WalkRowFolders(row, journal, walk)) {
    row.error = walk.MakeFileHere(NameOf(row), bytes.data(), bytes.size());
  }
  row.unpacked = row.error == MoveOk;
  row.outcome = row.unpacked ? RowOutcome::kMoved : RowOutcome::kNotMoved;
  if (journal != nullptr) journal->RecordMadeFileDone(row.newFile, row.unpacked);
  if (!row.unpacked) RemoveFoldersMade(row);
}

// Every file the set is to make, on disk in the journal before the first is made: one flush
// for the set. The sizes and hashes are the preview's, which each member is held to.
bool JournalSet(const std::vector<Row*>& named, RenameJournal* journal) {
  if (journal == nullptr) return true;
  std::vector<RenameJournal::MadeFile> files;
  for (const Row* row : named) files.push_back({row->newFile, uint64_t(row->set->memberSize), row->set->memberHash});
  return journal->RecordMadeFiles(files);
}

// A file made of a set that then failed goes again, with the folders made for it.
void TakeBack(Row& row) {
  if (row.unpacked) {
    FolderWalk walk(row.foldered->base);
    bool reached = walk.IsOpen();
    for (size_t e = 0; reached && e + 1 < row.foldered->elements.size(); ++e) {
      reached = walk.Enter(row.foldered->elements[e], {}) == FolderWalk::kEntered;
    }
    if (reached) walk.RemoveFileHere(NameOf(row));
  }
  RemoveFoldersMade(row);
  row.unpacked = false;
  row.outcome = RowOutcome::kNotMoved;
  row.error = MoveFailed;
}

// The named rows of one set, in the set's order, made member after member as the set is
// read once; a set that fails part-way makes nothing: what it made goes again.
void MakeSet(std::vector<Row*>& named, RenameJournal* journal) {
  if (!JournalSet(named, journal)) {
    for (Row* row : named) row->reason = kJournalNotWritten;
    return;
  }
  SetReader reader(named.front()->file.c_str());
  SetMember member;
  std::vector<uint8_t> bytes;
  SetStatus status = SetStatus::Ok;
  const char* why = kMoveTextSetUnreadable;
  size_t next = 0;
  for (int index = 0; next < named.size() && (status = reader.Next(member)) == SetStatus::Ok; ++index) {
    // Every member is read, those not made too: a solid archive is one stream.
    if ((status = reader.Read(bytes)) != SetStatus::Ok) break;
    Row& row = *named[next];
    if (index != row.set->memberIndex) continue;
    if (int64_t(bytes.size()) != row.set->memberSize || ContentHash(BytesText(bytes)) != row.set->memberHash) {
      why = kMoveTextSetChanged;
      break;
    }
    MakeRowFile(row, bytes, journal);
    ++next;
  }
  if (next == named.size()) return;
  for (auto row = named.rbegin(); row != named.rend(); ++row) {  // the last made first: its folders then empty
    TakeBack(**row);
    (*row)->reason = why;
    if (journal != nullptr) journal->RecordMadeFileDone((*row)->newFile, false);
  }
}

}  // namespace

void MakeFromSets(std::vector<Row>& rows, RenameJournal* journal) {
  std::map<std::string_view, std::vector<Row*>> sets;  // each set's named rows, in its order
  std::vector<std::string_view> order;
  for (Row& row : rows) {
    if (!row.fromSet || !row.named || row.set->memberIndex < 0) continue;
    auto [set, isNew] = sets.try_emplace(row.file);
    if (isNew) order.push_back(set->first);
    set->second.push_back(&row);
  }
  for (std::string_view set : order) MakeSet(sets[set], journal);
}

}  // namespace quillory
