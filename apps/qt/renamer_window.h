#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "batch/batch.h"
#include "batch/clashes.h"
#include "core/ports.h"
#include "core/memory_ports.h"
#include "apps/qt/preview_cells.h"
#include "apps/qt/dialog_template.h"
#include "apps/qt/elided_label.h"
#include "apps/qt/file_chooser.h"
#include "apps/qt/row_notes.h"
#include "apps/qt/view_options.h"
#include "apps/qt/filing_settings.h"
#include "journal/rename_journal.h"
#include "tidy/tidy_names.h"
#include "apps/qt/switching_codec.h"

namespace quillory {

class ItemModelTable;
class QtDialogPorts;

class Drop;

// What the window starts with, from its settings.
struct WindowOptions {
  std::string codePage = "auto";  // "auto": each file's own, `codec` and `loadCodec` of UTF-8
  bool subfolders = false;                // a dropped folder brings its subfolders' files
};

// The renamer's one window, laid out from the Windows dialog template and scaled with its
// font; its events are the dialog's six. It grows from the template's size: the list takes
// the extra room, the controls below it keep to the bottom and the right edge.
//
// A drop's files are loaded on a thread of their own, so that the window keeps drawing and
// answering; until the load is done, the window takes no other drop, Enter, leaving the
// box, Rename and undo do nothing, and closing waits for it. The preview then runs here.
//
// Every Rename is journaled as the command line journals it, or refused before any move
// when its journal cannot be written; Ctrl+Z (and the list's context menu) takes back the
// window's batches, the last first, through the command line's undo. The template's
// bottom line tells what happened.
class RenamerWindow : public QWidget {
 public:
  // `loadCodec` converts the names of a drop on the loading thread: a codec is used by one
  // thread at a time, and `codec` serves the window's own.
  RenamerWindow(NameCodec& codec, NameCodec& loadCodec, FileMover& mover, WindowOptions options = {});
  ~RenamerWindow() override;

  bool IsLoading() const { return loading_; }
  // Files and folders to open as if dropped (full names).
  void OpenFiles(std::vector<std::string> fullNames);
  // "Add files..." and "Add folder..." (Ctrl+O, Ctrl+Shift+O, and in the context menu): the
  // chosen files join the list's, as a drop of them all; the chooser opens where the last
  // choice was made.
  void SetNameChooser(NameChooser chooser) { chooser_ = std::move(chooser); }
  void AddChosen(ChooseWhat what);
  // Whether a dropped folder brings its subfolders' files; a change loads the last drop
  // again under the new rule.
  void SetSubfolders(bool on);
  void SetViewOptions(const ViewOptions& options);
  const ViewOptions& View() const { return view_; }
  const std::string& CodePage() const { return codePage_; }
  bool Subfolders() const { return subfolders_; }

  // The tidy options the new names are made with (from the settings), in `codePage`, the
  // code page of the engine's text; the list's context menu changes them.
  void SetTidyOptions(const TidyOptions& options, const std::string& codePage);
  const TidyOptions& Tidy() const { return tidy_; }
  // Whether a Rename takes the files beside the songs along (their playlists rewritten to
  // the new names) and writes a playlist in each folder; the context menu changes them.
  void SetFilingOptions(const FilingOptions& options) { filing_ = options; }
  const FilingOptions& Filing() const { return filing_; }
  // The list's context menu, as it would be shown now: "Undo last rename", the code page,
  // the subfolders toggle and the tidy options, each choice refreshing the preview.
  std::unique_ptr<QMenu> NewListMenu();

  QTreeView& List() { return *list_; }
  QLineEdit& FormatEdit() { return *formatEdit_; }
  QPushButton& RenameButtonWidget() { return *renameButton_; }
  ElidedLabel& StatusLine() { return *statusLine_; }
  // A template rectangle in this window's pixels, before any growth.
  QRect PixelRect(const TemplateRect& rect) const;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateUndoAction();
  void CreateFileActions();
  void AddFileAndViewActions(QMenu& menu);
  void LoadDrop(std::vector<std::string> fullNames);
  void FollowMoves(const std::vector<Row>& rows);
  void ShowNotes();  // the rows' folders, tooltips, marks and hidden rows, after each change
  ItemModelTable& Table();
  DialogPorts& Ports();
  ClashRules ListClashRules();  // the rows' names against each other's and the disk's
  void SettleListClashes(NameTable& table, const char* format, ListNotes& notes, quillory::ClashCount& clashes,
                         NameCodec& codec);
  void EditReplacements();  // "Replace...", then the names afresh
  void ChangeFolders(bool on, const QString& into);
  std::string IntoFolder() const;
  static std::string FolderedText(const Row& row, NameCodec& codec);
  std::vector<Row> PlannedRows(const quillory::RowChanged& changed);
  // `codec` converts on the thread that plans them.
  std::vector<Row> PlannedRows(NameTable& table, const char* format, const quillory::RowChanged& changed,
                               quillory::ClashCount& clashes, NameCodec& codec);
  // A load's preview made on the loading thread: the rows, their notes and clashes, for
  // the window's thread to swap in at once.
  struct ReadyList {
    std::string format;  // the format box's text it was made with
    PreviewCells rows;  // with the texts they point at, until the list after it is shown
    ListNotes notes;
    quillory::ClashCount clashes;
    bool renameEnabled = false;
    int files = 0;
    int notSpc = 0;
    std::vector<std::string> dropped;  // the names of a drop's URLs
    bool fromUrls = false;
  };
  void MakeReadyList(ReadyList& ready);
  void ShowReadyList(ReadyList& ready);
  void MoveRowsIntoFolders(std::vector<Row>& rows, std::size_t songs, quillory::RenameBatch& batch, WalkMover& walkMover,
                           quillory::BatchObserver& observer);
  std::vector<Replacement> EngineReplacements();
  void AddCodePageMenu(QMenu& menu);
  void ApplyTidy();
  void LayOut();
  // `drop` null: the drop of `urls`, whose names are kept for a later reload.
  void StartLoad(std::unique_ptr<Drop> drop, QList<QUrl> urls = {});
  void FinishLoad(std::shared_ptr<ReadyList> ready);
  void Rename();
  std::vector<Row> FilingRows(const std::vector<Row>& songs);
  void FileAlong(std::vector<Row>& rows, size_t songs, RenameJournal* journal);
  void AddFilingActions(QMenu& menu);
  void UndoLastRename();
  void ChooseCodePage(const std::string& codePage);
  void AfterEvent();  // the status line after a refresh
  void ShowPreviewStatus();
  void ShowPreviewStatus(int files, int notSpc);  // the files counted already
  void SetStatus(const std::string& text);

  std::vector<std::pair<QWidget*, const TemplateControl*>> controls_;
  QTreeView* list_ = nullptr;
  QLineEdit* formatEdit_ = nullptr;
  QPushButton* renameButton_ = nullptr;
  ElidedLabel* statusLine_ = nullptr;
  QAction* undoAction_ = nullptr;  // the window's Ctrl+Z, in every context menu too
  QAction* addFilesAction_ = nullptr;
  QAction* addFolderAction_ = nullptr;
  NameChooser chooser_;
  ViewOptions view_;
  std::vector<std::string> dropped_;  // the last drop's names, for a change of the subfolders rule
  int notesShown_ = -1;               // the refresh the rows' notes were made after
  quillory::ClashCount clashes_;      // as they were settled after it
  SwitchingCodec codec_;
  SwitchingCodec loadCodec_;
  FileMover& mover_;
  std::string codePage_;
  bool subfolders_;
  std::unique_ptr<QtDialogPorts> ports_;
  std::vector<std::string> batches_;  // the journals of this window's renames, oldest first
  int refreshesShown_ = 0;
  std::thread loader_;
  bool loading_ = false;
  std::shared_ptr<ReadyList> spent_;  // the rows the last load's list replaced
  bool tidyAfterLoad_ = false;  // the tidy names changed while the files loaded
  bool closeAsked_ = false;
  bool filesDragged_ = false;  // the drag over the window holds a local file
  TidyOptions tidy_;
  FilingOptions filing_;
  size_t companionsEnd_ = 0;  // a Rename's rows: the songs, then their companions up to here
  std::unique_ptr<TidyNames> names_;  // null while the names are the format's alone
};

}  // namespace quillory
