/*
 * Hands moves to a FolderWalk under a plain name: WalkMover to the walk its caller set,
 * BetweenFoldersMover to one opened for the target's folder, unless both names share a folder.
 */
#include "system/folder_walk.h"

#include <string_view>

#include "system/path.h"

namespace {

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
  // The walk's path closes with its separator, so "/a/bc" is not taken as lying in "/a/b/".
  if (to.size() <= folder.size() || to.substr(0, folder.size()) != folder) return MoveNameInvalid;
  std::string_view name = to.substr(folder.size());
  if (!IsPlainFileName(name)) return MoveNameInvalid;
  return walk_->MoveHere(fromFullName, std::string(name));
}

MoveError BetweenFoldersMover::Move(const char* fromFullName, const char* toFullName) {
  std::string_view from(fromFullName);
  std::string_view to(toFullName);
  std::size_t fromStart = NameStart(from);
  std::size_t toStart = NameStart(to);
  // The folders are compared as text, so two spellings of one folder take the walk below.
  if (from.substr(0, fromStart) == to.substr(0, toStart)) return sameFolder_.Move(fromFullName, toFullName);
  if (toStart == 0 || !IsPlainFileName(to.substr(toStart))) return MoveNameInvalid;
  FolderWalk walk{std::string(to.substr(0, toStart))};
  if (!walk.IsOpen()) return MoveFailed;
  return walk.MoveHere(fromFullName, std::string(to.substr(toStart)));
}
