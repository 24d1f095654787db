#include "apps/win32/hdrop_drop.h"

#include <shlobj.h>  // DROPFILES

#include <algorithm>
#include <cstring>
#include <string_view>

#include "system/win32/system_names.h"

namespace quillory {

namespace {

// The names of a NUL-separated list that an empty name ends. A name the block's end cuts
// off is left out rather than guessed at: a cut name could be another file's.
template <typename Char>
std::vector<std::basic_string_view<Char>> SplitNames(std::basic_string_view<Char> list) {
  std::vector<std::basic_string_view<Char>> names;
  while (!list.empty() && list.front() != Char{}) {
    std::size_t end = list.find(Char{});
    if (end == list.npos) break;
    names.push_back(list.substr(0, end));
    list.remove_prefix(end + 1);
  }
  return names;
}

// The ANSI name, exact or, where the code page cannot hold a character, with '?' in its
// place for the list to show: never the look-alike that DragQueryFileA would give
// ('＼' as '\', 'ａ' as 'a'), which names another file.
DroppedAnsi ToAnsi(std::wstring_view wide) {
  DroppedAnsi dropped;
  if (NarrowName(wide, dropped.name)) return dropped;
  dropped.exact = false;
  auto length = static_cast<int>(wide.size());
  int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                 nullptr, nullptr);
  dropped.name.assign(static_cast<std::size_t>(std::max(size, 0)), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, dropped.name.data(), size,
                      nullptr, nullptr);
  return dropped;
}

// Copied out first: pFiles need not leave the wide names aligned.
std::vector<DroppedAnsi> WideNames(const char* first, std::size_t bytes) {
  std::wstring list(bytes / sizeof(wchar_t), L'\0');
  std::memcpy(list.data(), first, list.size() * sizeof(wchar_t));
  std::vector<DroppedAnsi> names;
  for (std::wstring_view name : SplitNames<wchar_t>(list)) names.push_back(ToAnsi(name));
  return names;
}

// Every read stays inside the block's `size` bytes, whatever its header says.
std::vector<DroppedAnsi> NamesInBlock(const char* block, SIZE_T size) {
  DROPFILES header;
  if (size < sizeof(header)) return {};
  std::memcpy(&header, block, sizeof(header));
  if (header.pFiles >= size) return {};
  const char* first = block + header.pFiles;
  std::size_t bytes = size - header.pFiles;
  if (header.fWide) return WideNames(first, bytes);
  std::vector<DroppedAnsi> names;
  for (std::string_view name : SplitNames<char>({first, bytes})) names.push_back({std::string(name)});
  return names;
}

}  // namespace

// DragQueryFileA walks every name before the one asked for, and the file list asks for
// each by index: the block is walked once instead.
const std::vector<DroppedAnsi>* HdropDrop::BlockNames() {
  if (!blockRead_) {
    blockRead_ = true;
    if (const void* block = GlobalLock(drop_)) {
      names_ = NamesInBlock(static_cast<const char*>(block), GlobalSize(drop_));
      GlobalUnlock(drop_);
    }
  }
  return names_ ? &*names_ : nullptr;
}

int HdropDrop::Count() {
  if (const auto* names = BlockNames()) return static_cast<int>(names->size());
  return static_cast<int>(DragQueryFileA(drop_, 0xFFFFFFFF, nullptr, 0));
}

// The length is asked first, so no name is ever cut here; the file list decides what a
// name too long for it becomes. Without the block, the wide names are asked for, for the
// reason ToAnsi gives.
DroppedAnsi HdropDrop::Dropped(int index) {
  if (const auto* names = BlockNames()) {
    bool inside = index >= 0 && static_cast<std::size_t>(index) < names->size();
    return inside ? (*names)[static_cast<std::size_t>(index)] : DroppedAnsi{};
  }
  UINT length = DragQueryFileW(drop_, static_cast<UINT>(index), nullptr, 0);
  std::wstring name(length, L'\0');
  if (length > 0) DragQueryFileW(drop_, static_cast<UINT>(index), name.data(), length + 1);
  return ToAnsi(name);
}

std::string HdropDrop::NameAt(int index) { return Dropped(index).name; }

bool HdropDrop::IsNameExact(int index) { return Dropped(index).exact; }

void HdropDrop::Release() { DragFinish(drop_); }

}  // namespace quillory
