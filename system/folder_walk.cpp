/*
 * Moves files and removes empty folders through folder walks rather than by full names alone. Full
 * names are split by length at a base folder's closing separator and at the last separator; the
 * part between is entered folder by folder, and the last part is handed to the walk reached. A
 * step that does not enter ends the operation, and its outcome is turned into the caller's own
 * kind of error.
 */
#include "system/folder_walk.h"

#include <string_view>

#include "system/path.h"

namespace quillory {

namespace {

// Where the last name begins: 3 for "/a/b.spc", 0 without a separator, the full size when the path
// ends in one.
std::size_t NameStart(std::string_view path) {
  std::size_t at = path.size();
  while (at > 0 && !IsFolderSeparator(path[at - 1])) --at;
  return at;
}

}  // namespace

MoveError WalkMover::Move(const char* fromFullName, const char* toFullName) {
  if (walk_ == nullptr || !walk_->IsOpen()) return MoveFailed;
  std::string_view to(toFullName);
  const std::string& folder = walk_->Path();
  // The folder's closing separator is part of the comparison, so "/a/bc" does not pass for a file
  // in "/a/b/"; an equal length would leave no name.
  if (to.size() <= folder.size() || to.substr(0, folder.size()) != folder) return MoveNameInvalid;
  std::string_view name = to.substr(folder.size());
  if (!IsPlainFileName(name)) return MoveNameInvalid;
  return walk_->MoveHere(fromFullName, std::string(name));
}

namespace {

// Walks `walk` from its base through the folders of `below` (separated, with no closing
// separator), none made.
FolderWalk::Step EnterEach(FolderWalk& walk, std::string_view below) {
  FolderWalk::Step step = FolderWalk::kEntered;
  EveryPathElement(below, [&](std::string_view name) {
    // Without a callback a missing folder ends the walk as kMissing instead of being made.
    step = walk.Enter(std::string(name), nullptr);
    return step == FolderWalk::kEntered;
  });
  return step;
}

MoveError MoveErrorOf(FolderWalk::Step step) {
  switch (step) {
    case FolderWalk::kEntered:
    case FolderWalk::kMade: return MoveOk;
    case FolderWalk::kUnsafe: return MoveFolderChanged;
    case FolderWalk::kMissing: return MoveSourceMissing;
    case FolderWalk::kFailed: break;
  }
  return MoveFailed;
}

}  // namespace

MoveError BetweenFoldersMover::Move(const char* fromFullName, const char* toFullName) {
  std::string_view from(fromFullName);
  std::string_view to(toFullName);
  std::size_t fromStart = NameStart(from);
  std::size_t toStart = NameStart(to);
  if (from.substr(0, fromStart) == to.substr(0, toStart)) return sameFolder_.Move(fromFullName, toFullName);
  if (toStart == 0 || !IsPlainFileName(to.substr(toStart))) return MoveNameInvalid;
  FolderWalk walk{std::string(to.substr(0, toStart))};
  if (!walk.IsOpen()) return MoveFailed;
  const std::string* base = nullptr;  // the deepest the file lies below
  for (const std::string& candidate : bases_) {
    // Bases may be nested; the longest leaves the fewest folders to enter.
    if (LiesBelow(from, candidate) && (base == nullptr || candidate.size() > base->size())) base = &candidate;
  }
  // Below no base, only the target is walked to; the source goes by its full name.
  if (base == nullptr) return walk.MoveHere(fromFullName, std::string(to.substr(toStart)));
  FolderWalk source(*base);
  if (!source.IsOpen()) return MoveFolderChanged;
  // With base "/m/" and "/m/a/b/x.spc", fromStart is 7 and the length 7 - 1 - 3 = 3, "a/b". For a
  // file right in the base the unsigned length would wrap, hence the test.
  if (fromStart > base->size()) {
    MoveError error = MoveErrorOf(EnterEach(source, from.substr(base->size(), fromStart - 1 - base->size())));
    if (error != MoveOk) return error;
  }
  return walk.MoveHereFrom(source, std::string(from.substr(fromStart)), std::string(to.substr(toStart)));
}

FolderWalk::Step WalkToFolderOf(FolderWalk& walk, std::string_view fullName) {
  const std::string base = walk.Path();
  const std::size_t nameStart = NameStart(fullName);
  if (nameStart < base.size() || fullName.substr(0, base.size()) != base) return FolderWalk::kFailed;
  if (nameStart == base.size()) return FolderWalk::kEntered;
  return EnterEach(walk, fullName.substr(base.size(), nameStart - 1 - base.size()));
}

FolderRemoval RemoveEmptyFolder(const std::string& base, const std::string& folder) {
  // With its closing separator kept, the folder's own name would come out empty below.
  const std::string path = WithoutClosingSeparators(folder);
  if (!LiesBelow(path, base)) return FolderRemoval::kKept;  // no walk leads to it
  FolderWalk walk(base);
  // A base that does not open counts as gone, like a folder missing on the way.
  if (!walk.IsOpen()) return FolderRemoval::kGone;
  const std::size_t nameStart = NameStart(path);
  if (nameStart > base.size()) {
    FolderWalk::Step step = EnterEach(walk, std::string_view(path).substr(base.size(), nameStart - 1 - base.size()));
    if (step == FolderWalk::kUnsafe) return FolderRemoval::kUnsafe;
    if (step == FolderWalk::kMissing) return FolderRemoval::kGone;
    if (step != FolderWalk::kEntered) return FolderRemoval::kKept;
  }
  return walk.RemoveEmpty(path.substr(nameStart));
}

}  // namespace quillory
