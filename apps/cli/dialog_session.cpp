#include "apps/cli/dialog_session.h"

#include <algorithm>
#include <cstring>

#include "apps/cli/input/input_errors.h"
#include "core/status_texts.h"
#include "format/strings.h"
#include "system/path.h"
#include "batch/batch.h"
#include "core/file_list_view.h"
#include "core/rename_all.h"
#include "core/thread_codecs.h"
#include "core/thread_team.h"

namespace quillory {

namespace {

// A set's row names its archive as its file, and tells why it is no SPC file.
void TakeSetPlace(const SpcTag& entry, const SetPlace& place, Row& row) {
  quillory::TakeSetPlace(entry, row);
  if (place.memberIndex < 0) {
    row.set.Edit().unread = SetStatusText(place.status);
  } else if (!row.named && row.renamed == kStatusNotSpc) {
    row.set.Edit().unread = ContentsReason(place.start, std::min<std::size_t>(std::size_t(place.size), sizeof place.start),
                                place.size);
  }
}

// `count` rows, their memory touched first on the team: the first touch of every page, all
// on one thread, took longer than making the rows.
void MakeEmptyRows(std::vector<Row>& rows, std::size_t count, ThreadTeam& team) {
  rows.reserve(count);
  auto* bytes = reinterpret_cast<unsigned char*>(rows.data());  // storage with no row in it yet
  const std::size_t size = count * sizeof(Row);
  constexpr std::size_t kPiece = std::size_t(1) << 16;
  team.Run((size + kPiece - 1) / kPiece, [&](std::size_t piece) {
    const std::size_t begin = piece * kPiece;
    std::memset(bytes + begin, 0, std::min(kPiece, size - begin));
  });
  rows.resize(count);
}

}  // namespace

DialogSession::DialogSession(Platform& platform, const std::string& engineFormat,
                             const LoadOptions& load, const NewNameMaker* names)
    : ports_{table_, formatBox_, renameButton_, *platform.mover, *platform.codec, nullptr, load,
             names} {
  CopyBounded(g_formatText, engineFormat.c_str(), kFormatTextSize);
  OnDialogOpen(ports_);
}

// The list is global, so no pointer to its entries may be used after this.
DialogSession::~DialogSession() { FreeFileList(); }

std::vector<Row> DialogSession::DropAndPreview(Drop& drop, bool keepTable) {
  DialogPorts ports{keepTable ? static_cast<NameTable&>(table_) : shown_, ports_.formatBox, ports_.renameButton,
                    ports_.mover, ports_.codec, ports_.renameObserver, ports_.load, ports_.names};
  OnDrop(ports, drop);
  const int count = keepTable ? table_.Count() : shown_.Count();
  // One row per entry, both in the drop's order; each row made on the pool, its new full
  // name converted with its thread's codec.
  std::vector<const SpcTag*> entries;
  entries.reserve(count);
  for (const SpcTag& entry : FileListEntries()) {
    if (entries.size() == size_t(count)) break;
    entries.push_back(&entry);
  }
  SharedTeam team(ports_.load.workers, entries.size());
  std::vector<Row> rows;
  MakeEmptyRows(rows, entries.size(), *team);
  ThreadCodecs codecs(ports_.codec, team->Size());
  auto makeRow = [&](std::size_t i, NameCodec& codec) {
    const SpcTag& entry = *entries[i];
    Row& row = rows[i];
    if (keepTable) {
      const MemoryRow& tableRow = table_.At(static_cast<int>(i));
      row.original = tableRow.column0;
      row.renamed = tableRow.column1;
    } else {
      row.original = shown_.Column0(static_cast<int>(i));
      row.renamed = shown_.Column1(static_cast<int>(i));
    }
    row.named = HoldsNewName(row.renamed.c_str());
    row.file = FileSystemNameOf(entry);
    row.read = ReadIdentityOf(entry);
    if (row.named) row.newFile = NewFullNameOf(entry, row.renamed.c_str(), codec);
    row.folderLength = std::strlen(entry.path) - row.original.size();
    row.unopened = entry.source == SourceUnreadable;
    if (auto place = SetPlaceOf(entry)) TakeSetPlace(entry, *place, row);
  };
  if (codecs.Empty()) {
    for (std::size_t i = 0; i < rows.size(); ++i) makeRow(i, ports_.codec);
  } else {
    team->RunNumbered(rows.size(), [&](std::size_t i, std::size_t thread) { makeRow(i, codecs.For(thread)); });
  }
  shown_.RemoveAllRows();
  if (!keepTable) table_.RemoveAllRows();  // no row of the dialog's own is left for a Rename command
  return rows;
}

void DialogSession::ApplyFolders(std::vector<Row>& rows, const std::string& into) {
  quillory::PlanFolders(rows, g_formatText, into, ports_.codec, ports_.names);
}

// Changes the table alone; the caller keeps its Row in step. The table has rows only after a
// DropAndPreview that kept it.
void DialogSession::SetNewName(std::size_t row, const std::string& text) {
  table_.SetColumn1(static_cast<int>(row), text.c_str());
}

}  // namespace quillory
