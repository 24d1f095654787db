// The window's list beyond the dialog's: files added through the desktop's file dialog,
// the subfolders rule applied to what is loaded, and the rows' folders, tooltips and marks.
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <algorithm>
#include <set>

#include <QActionGroup>
#include <QInputDialog>

#include "core/file_list_view.h"
#include "batch/outcome_words.h"
#include "core/preview.h"
#include "core/renamer_dialog.h"
#include "system/platform.h"
#include "apps/qt/item_model_table.h"
#include "apps/qt/qt_text.h"
#include "apps/qt/renamer_window.h"
#include "apps/qt/url_drop.h"

namespace quillory {

namespace {

constexpr char kMenuShowNotSpc[] = "Show files that are not SPC files";
constexpr char kMenuShowFolders[] = "Show the folder column";
constexpr char kMenuOnClash[] = "On a clash";
constexpr char kMenuReplace[] = "Replace...";
constexpr char kMenuFolders[] = "File into folders from '/' in the format";
constexpr char kMenuInto[] = "Into folder...";
constexpr char kMenuIntoOwn[] = "Into each file's own folder";
constexpr char kReplaceTitle[] = "Replace";
constexpr char kMenuLeaveClashes[] = "Leave them (the first row wins)";
constexpr char kMenuNumberClashes[] = "Number them";

// The folder a chosen name lies in (a chosen folder is its own).
QString FolderOfChoice(ChooseWhat what, const std::string& name) {
  QString shown = QFile::decodeName(QByteArray::fromStdString(name));
  return what == ChooseWhat::kFolder ? shown : shown.left(std::max<qsizetype>(1, shown.lastIndexOf('/')));
}

}  // namespace

void RenamerWindow::CreateFileActions() {
  chooser_ = DesktopChooser(this);
  addFilesAction_ = new QAction(QString::fromLatin1(kAddFilesAction), this);
  addFilesAction_->setShortcut(QKeySequence::Open);
  connect(addFilesAction_, &QAction::triggered, this, [this] { AddChosen(ChooseWhat::kFiles); });
  addFolderAction_ = new QAction(QString::fromLatin1(kAddFolderAction), this);
  addFolderAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  connect(addFolderAction_, &QAction::triggered, this, [this] { AddChosen(ChooseWhat::kFolder); });
  addAction(addFilesAction_);  // anywhere in the window, the box too
  addAction(addFolderAction_);
}

// The chosen names join the files the list holds, each once, and load as one drop.
void RenamerWindow::AddChosen(ChooseWhat what) {
  if (loading_ || !chooser_) return;
  std::vector<std::string> chosen = chooser_(what, view_.lastFolder);
  if (chosen.empty()) return;
  view_.lastFolder = FolderOfChoice(what, chosen.front());
  std::vector<std::string> names;
  std::set<std::string> listed;
  for (const SpcTag& entry : FileListEntries()) {
    if (listed.insert(FileSystemNameOf(entry)).second) names.push_back(FileSystemNameOf(entry));
  }
  for (const std::string& name : chosen) {
    if (listed.insert(name).second) names.push_back(name);
  }
  std::vector<std::string> dropped = dropped_;
  dropped.insert(dropped.end(), chosen.begin(), chosen.end());
  StartLoad(std::make_unique<UrlDrop>(std::move(names), subfolders_));
  dropped_ = std::move(dropped);
}

void RenamerWindow::LoadDrop(std::vector<std::string> fullNames) {
  dropped_ = fullNames;
  StartLoad(std::make_unique<UrlDrop>(std::move(fullNames), subfolders_));
}

// A dropped file the batch moved is its new name now, so that a later reload of the drop
// finds it rather than a name no file bears.
void RenamerWindow::FollowMoves(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    if (!row.Moved() || row.newFile.empty()) continue;
    std::replace(dropped_.begin(), dropped_.end(), row.file, row.newFile);
  }
}

void RenamerWindow::SetSubfolders(bool on) {
  if (on == subfolders_) return;
  subfolders_ = on;
  if (!loading_ && !dropped_.empty()) LoadDrop(dropped_);
}

void RenamerWindow::SetViewOptions(const ViewOptions& options) {
  view_ = options;
  ApplyTidy();  // the replacements
  ShowNotes();
}

// The typed pairs in the engine's text; a pair that holds a character the code page lacks
// would match or write '?', and is left out.
std::vector<Replacement> RenamerWindow::EngineReplacements() {
  std::vector<Replacement> replacements;
  for (const QString& pair : view_.replacements) {
    const qsizetype equals = pair.indexOf('=');
    Replacement replacement{FromQString(codec_, pair.left(equals)), FromQString(codec_, pair.mid(equals + 1))};
    if (ToQString(codec_, replacement.from + "=" + replacement.to) == pair) replacements.push_back(replacement);
  }
  return replacements;
}

void RenamerWindow::ChangeFolders(bool on, const QString& into) {
  if (loading_) return;
  view_.folders = on;
  view_.into = into;
  OnPreviewCommand(Ports());  // the names afresh, then filed as asked
  Table().EndChanges();
  AfterEvent();
}

// The folder the game folders begin in, with its separator; empty: each file's own.
std::string RenamerWindow::IntoFolder() const {
  if (view_.into.isEmpty()) return "";
  std::string into = QFile::encodeName(view_.into).toStdString();
  return into.back() == '/' ? into : into + '/';
}

// A row's new name into folders as the list shows it: its folders and name joined by '/'.
std::string RenamerWindow::FolderedText(const Row& row, NameCodec& codec) {
  if (!row.named) return row.renamed;
  std::string joined;
  for (const std::string& element : row.foldered->elements) joined += (joined.empty() ? "" : "/") + element;
  return codec.ToEngine(joined);
}

// The rows of the list as the Rename moves them: into folders when asked, then their
// clashes settled; `changed` hears of each row whose column 1 is not the dialog's.
std::vector<Row> RenamerWindow::PlannedRows(const quillory::RowChanged& changed) {
  char format[kFormatTextSize];
  Ports().formatBox.ReadText(format, kFormatTextSize);
  return PlannedRows(Table(), format, changed, clashes_, codec_);
}

// The same over any table, with the format given: the loading thread plans a load's rows.
std::vector<Row> RenamerWindow::PlannedRows(NameTable& table, const char* format, const quillory::RowChanged& changed,
                                            quillory::ClashCount& clashes, NameCodec& codec) {
  std::vector<Row> rows = quillory::RowsOfTable(table, codec);
  if (view_.folders) {
    quillory::PlanFolders(rows, format, IntoFolder(), codec, Ports().names);
    for (std::size_t i = 0; changed && i < rows.size(); ++i) changed(i, FolderedText(rows[i], codec));
  }
  quillory::PlaceSetRows(rows, codec, view_.folders, false);  // a dropped set's members, unpacked beside it
  const auto rule = view_.numberClashes ? quillory::ClashRule::kSuffix : quillory::ClashRule::kSkip;
  clashes = quillory::SettleClashes(rows, ListClashRules(), rule, codec, changed);
  return rows;
}

// The moved rows go from the list, as the dialog's own renaming takes them out.
void RenamerWindow::MoveRowsIntoFolders(std::vector<Row>& rows, std::size_t songs, quillory::RenameBatch& batch,
                                        WalkMover& walkMover, quillory::BatchObserver& observer) {
  Ports().renameButton.SetEnabled(false);
  quillory::MoveIntoFolders(rows, batch.Journal(), walkMover, batch.Mover(), quillory::ClashRule::kSkip, &observer);
  for (std::size_t i = songs; i-- > 0;) {
    if (rows[i].named && rows[i].error == MoveOk) Table().DeleteRow(static_cast<int>(i));
  }
  Table().FitColumns();
}

void RenamerWindow::EditReplacements() {
  if (loading_) return;
  bool ok = false;
  QString text = QInputDialog::getMultiLineText(
      this, QString::fromLatin1(kReplaceTitle),
      QStringLiteral("Replace text in the new names, before the characters names cannot hold become '_'.\n"
                     "One FROM=TO a line, applied in order:"),
      view_.replacements.join('\n'), &ok);
  if (!ok) return;
  QStringList pairs;
  int badLine = 0;
  if (!ParseReplacements(text, pairs, badLine)) {
    SetStatus("Replace: line " + std::to_string(badLine) + " is not FROM=TO; the replacements are as they were");
    return;
  }
  view_.replacements = pairs;
  ApplyTidy();
  OnPreviewCommand(Ports());
  Table().EndChanges();
  AfterEvent();
}

void RenamerWindow::AddFileAndViewActions(QMenu& menu) {
  addFilesAction_->setEnabled(!loading_);
  addFolderAction_->setEnabled(!loading_);
  menu.addAction(addFilesAction_);
  menu.addAction(addFolderAction_);
  menu.addSeparator();
  auto addToggle = [&](const char* text, bool& value) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    action->setCheckable(true);
    action->setChecked(value);
    connect(action, &QAction::toggled, this, [this, &value](bool on) {
      value = on;
      ShowNotes();
      ShowPreviewStatus();
    });
  };
  addToggle(kMenuShowNotSpc, view_.showNotSpc);
  addToggle(kMenuShowFolders, view_.showFolderColumn);
  QAction* folders = menu.addAction(QString::fromLatin1(kMenuFolders));
  folders->setCheckable(true);
  folders->setChecked(view_.folders);
  folders->setEnabled(!loading_);
  connect(folders, &QAction::toggled, this, [this](bool on) { ChangeFolders(on, view_.into); });
  QAction* into = menu.addAction(QString::fromLatin1(kMenuInto));
  into->setEnabled(!loading_);
  connect(into, &QAction::triggered, this, [this] {
    std::vector<std::string> chosen = chooser_ ? chooser_(ChooseWhat::kFolder, view_.into) : std::vector<std::string>{};
    if (!chosen.empty()) ChangeFolders(true, QFile::decodeName(QByteArray::fromStdString(chosen.front())));
  });
  QAction* own = menu.addAction(QString::fromLatin1(kMenuIntoOwn));
  own->setCheckable(true);
  own->setChecked(view_.into.isEmpty());
  own->setEnabled(!loading_ && !view_.into.isEmpty());
  connect(own, &QAction::triggered, this, [this] { ChangeFolders(view_.folders, {}); });
  QAction* replace = menu.addAction(QString::fromLatin1(kMenuReplace));
  replace->setEnabled(!loading_);
  connect(replace, &QAction::triggered, this, [this] { EditReplacements(); });
  QMenu* clashes = menu.addMenu(QString::fromLatin1(kMenuOnClash));
  auto* rules = new QActionGroup(clashes);
  for (bool number : {false, true}) {
    QAction* action = clashes->addAction(QString::fromLatin1(number ? kMenuNumberClashes : kMenuLeaveClashes));
    action->setCheckable(true);
    action->setChecked(view_.numberClashes == number);
    action->setEnabled(!loading_);
    rules->addAction(action);
    connect(action, &QAction::triggered, this, [this, number] {
      if (loading_ || view_.numberClashes == number) return;
      view_.numberClashes = number;
      OnPreviewCommand(Ports());  // the names afresh, then settled under the new rule
      Table().EndChanges();
      AfterEvent();
    });
  }
}

ClashRules RenamerWindow::ListClashRules() {
  return {NamesIgnoreCase(), IsTakenByAnotherFile, FolderIdentity, Ports().load.workers};
}

// The rows' clashes with each other and with the files on disk, settled as the rule says;
// numbered names go into the table.
void RenamerWindow::SettleListClashes(NameTable& table, const char* format, ListNotes& notes,
                                      quillory::ClashCount& clashes, NameCodec& codec) {
  std::vector<Row> rows = PlannedRows(
      table, format,
      [&table](std::size_t index, const std::string& text) { table.SetColumn1(static_cast<int>(index), text.c_str()); },
      clashes, codec);
  for (int i = 0; static_cast<std::size_t>(i) < rows.size() && i < notes.rows.Count(); ++i) {
    if (rows[i].clash == Clash::kNone) continue;
    notes.rows.At(i).clash = QString::fromLatin1(rows[i].suffixed ? "numbered: " : "") + QString::fromLatin1(ClashText(rows[i].clash));
  }
}

// On the loading thread, once the files are read: the preview into a table of its own,
// then the rows' notes and clashes, all that the window's thread would otherwise stall for.
// Converted with a codec of its own where one can be had: the window's thread goes on
// converting what the list shows and what is typed with the window's.
void RenamerWindow::MakeReadyList(ReadyList& ready) {
  std::unique_ptr<NameCodec> own = codec_.ConvertsOnAnyThread() ? nullptr : codec_.NewForThread();
  NameCodec& codec = own != nullptr ? *own : codec_;
  MemoryFormatBox box;
  box.text = ready.format;
  MemoryRenameButton button;
  RefreshPreview(box, ready.rows, button, codec, Ports().load.workers, Ports().names);
  ready.renameEnabled = button.enabled;
  ready.notes = NotesOfEntries();
  ready.files = ready.notes.rows.Count();
  for (int row = 0; row < ready.files; ++row) ready.notSpc += ready.notes.rows.At(row).notSpc;
  SettleListClashes(ready.rows, ready.format.c_str(), ready.notes, ready.clashes, codec);
}

// The window's thread only swaps the finished list in and lays it out.
void RenamerWindow::ShowReadyList(ReadyList& ready) {
  clashes_ = ready.clashes;
  Table().TakeRows(ready.rows, ready.notes);
  notesShown_ = Table().Refreshes();
  Ports().renameButton.SetEnabled(ready.renameEnabled);
  Table().FitColumns();  // closes the change: ShowNotes hides what the options hide
  refreshesShown_ = Table().Refreshes();
  ShowPreviewStatus(ready.files, ready.notSpc);
}

// After a refresh the rows pair with the file list's entries: their notes are made then,
// and kept with the rows (deleted with them) until the next.
void RenamerWindow::ShowNotes() {
  ItemModelTable& table = Table();
  if (table.Refreshes() != notesShown_) {
    notesShown_ = table.Refreshes();
    ListNotes notes = NotesOfEntries();
    char format[kFormatTextSize];
    Ports().formatBox.ReadText(format, kFormatTextSize);
    SettleListClashes(table, format, notes, clashes_, codec_);
    table.EndChanges();  // the numbered names
    table.SetNotes(std::move(notes));
  }
  list_->setColumnHidden(ItemModelTable::kFolderColumn, !view_.showFolderColumn);
  for (int row = 0; row < table.rowCount(); ++row) {
    const RowNote* note = table.NoteOf(row);
    if (note != nullptr && note->notSpc) list_->setRowHidden(row, {}, !view_.showNotSpc);
  }
}

}  // namespace quillory
