#include <deque>
#include <map>

#include "batch/batch.h"
#include "core/file_entry.h"
#include "core/file_list_view.h"
#include "core/name_limits.h"
#include "core/preview.h"
#include "core/status_texts.h"
#include "format/strings.h"
#include "system/path.h"

namespace quillory {

namespace {

// The folder part of a full name, with its separator.
std::string FolderPart(const std::string& name) {
  return name.substr(0, std::size_t(AfterLastSystemSeparator(name.c_str()) - name.c_str()));
}

// A member that is no SPC file, under its own name made safe in its set's folder: never in
// a folder of the member's name.
void NameAsItself(const SetPlace& place, Row& row, NameCodec& codec) {
  char name[kNewNameBufferSize];
  std::string own = codec.ToEngine(AfterLastSystemSeparator(std::string(place.member).c_str()));
  CopyBounded(name, own.c_str(), sizeof name);
  ReplaceUnsafeCharacters(name, codec);
  if (name[0] == '\0') return;
  row.renamed = name;
  row.named = true;
  row.newFile = std::string(place.unpackFolder) + codec.ToFileSystem(row.renamed);
}

// A named member's file in the folder named after its set (as it without its extension),
// beside the set or in `into`.
void PlaceInSetFolder(const SetPlace& place, const std::string& into, Row& row) {
  const std::string unpack(place.unpackFolder);
  const std::string setFolder = unpack.substr(0, unpack.size() - 1);
  const std::string beside = FolderPart(setFolder);
  RowFolders& foldered = row.foldered.Edit();
  foldered.base = into.empty() ? beside : into;
  foldered.elements = {setFolder.substr(beside.size()), row.newFile.substr(unpack.size())};
  row.newFile = foldered.base + foldered.elements[0] + kFolderSeparator + foldered.elements[1];
}

// The name the in-place table gives a member's row: beside the set, even when --into holds
// the file made (its name as the checks left it: a suffix is in the full name alone).
std::string InPlaceNameOf(const Row& row) {
  // The set's folder is the last but one: the folders of an --into still to be made come first.
  if (row.foldered->elements.size() < 2) return row.newFile;
  return FolderPart(row.file) + row.foldered->elements[row.foldered->elements.size() - 2] + kFolderSeparator +
         AfterLastSystemSeparator(row.newFile.c_str());
}

}  // namespace

bool TakeSetPlace(const SpcTag& entry, Row& row) {
  auto place = SetPlaceOf(entry);
  if (!place) return false;
  row.fromSet = true;
  row.file = place->archive;
  RowOfSet& set = row.set.Edit();
  set.member = place->member;
  set.memberIndex = place->memberIndex;
  set.memberSize = place->size;
  set.memberHash = place->hash;
  return true;
}

void PlaceSetRows(std::vector<Row>& rows, NameCodec& codec, bool folders, bool allFiles, const std::string& into) {
  const FileListView entries = FileListEntries();
  auto entry = entries.begin();
  for (size_t i = 0; i < rows.size() && entry != entries.end(); ++i, ++entry) {
    Row& row = rows[i];
    auto place = SetPlaceOf(*entry);
    if (!place || place->memberIndex < 0) continue;
    // A member that is no SPC file has no tags for the format's folders: with them too it
    // goes into its set's folder.
    const bool other = allFiles && !row.named && row.renamed == kStatusNotSpc;
    if (other) NameAsItself(*place, row, codec);
    if (row.named && (other || !folders)) PlaceInSetFolder(*place, into, row);
  }
}

std::string SetFolderOf(const SpcTag& entry) {
  auto place = SetPlaceOf(entry);
  return place ? FolderPart(std::string(place->archive)) : std::string();
}

MadeFilesMover::MadeFilesMover(const std::vector<Row>& rows, FileMover& mover) : mover_(mover) {
  for (const Row& row : rows) {
    if (row.fromSet && row.named) made_[InPlaceNameOf(row)].push_back(row.error);
  }
}

MoveError MadeFilesMover::Move(const char* fromFullName, const char* toFullName) {
  auto made = made_.find(toFullName);
  if (made == made_.end() || made->second.empty()) return mover_.Move(fromFullName, toFullName);
  MoveError error = made->second.front();
  made->second.pop_front();
  return error;
}

MoveError MadeFilesMover::MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) {
  if (made_.count(toFullName) != 0) return Move(fromFullName, toFullName);
  return mover_.MoveUnchanged(fromFullName, toFullName, read);
}

}  // namespace quillory
