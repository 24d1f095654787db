#include "apps/qt/renamer_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <algorithm>
#include <cstring>
#include <map>

#include "batch/clashes.h"
#include "core/file_list.h"
#include "core/file_list_view.h"
#include "core/move_error_text.h"
#include "batch/outcome_words.h"
#include "core/preview.h"
#include "core/renamer_dialog.h"
#include "batch/batch.h"
#include "journal/find_batch.h"
#include "system/platform.h"
#include "system/posix/code_page_codec.h"
#include "apps/qt/elided_label.h"
#include "apps/qt/item_model_table.h"
#include "apps/qt/line_edit_format_box.h"
#include "apps/qt/load_progress.h"
#include "apps/qt/status_line_texts.h"
#include "apps/qt/tidy_menu.h"
#include "batch/companions.h"
#include "batch/playlists.h"
#include "apps/qt/url_drop.h"
#include "apps/qt/widget_button.h"

namespace quillory {

// The adapters of one window, over its controls.
class QtDialogPorts {
 public:
  QtDialogPorts(QTreeView& list, QLineEdit& edit, QPushButton& button, NameCodec& codec,
                FileMover& mover)
      : table(codec),
        formatBox(edit, codec),
        renameButton(button),
        ports{table, formatBox, renameButton, mover, codec} {
    table.ShowIn(list);
  }

  ItemModelTable table;
  LineEditFormatBox formatBox;
  WidgetButton renameButton;
  DialogPorts ports;
};

namespace {

// The code pages the context menu offers: those the command line's --encoding is most
// often given; any other that the settings name is offered beside them.
struct OfferedCodePage {
  const char* name;  // iconv's, as the settings and the journal keep it
  const char* label;
};
constexpr OfferedCodePage kOfferedCodePages[] = {
    {kAutoEncoding, "Automatic (each file)"},
    {"UTF-8", "UTF-8"},
    {"WINDOWS-1252", "Windows-1252 (Western European)"},
    {"WINDOWS-1250", "Windows-1250 (Central European)"},
    {"WINDOWS-1251", "Windows-1251 (Cyrillic)"},
    {"WINDOWS-1253", "Windows-1253 (Greek)"},
    {"WINDOWS-1254", "Windows-1254 (Turkish)"},
    {"WINDOWS-1257", "Windows-1257 (Baltic)"},
    {"SHIFT_JIS", "Shift_JIS (Japanese)"},
    {"CP932", "CP932 (Japanese, Windows)"},
    {"GBK", "GBK (Simplified Chinese)"},
    {"CP949", "CP949 (Korean)"},
    {"BIG5", "Big5 (Traditional Chinese)"},
};

constexpr char kMenuUndo[] = "Undo last rename";
constexpr char kMenuEncoding[] = "Encoding";
constexpr char kMenuSubfolders[] = "Include subfolders of dropped folders";

// The rows of the Rename command's moves that stayed, as they stand after the run (a
// moved row is gone), with what became of each: failed, or skipped as its clash asked.
class RenameTally : public quillory::BatchObserver {
 public:
  explicit RenameTally(std::size_t songs) : songs_(songs) {}
  void RowDone(std::size_t index, const Row& row) override {
    if (!row.named || index >= songs_) return;  // a companion has no row of the list
    if (row.error == MoveOk) {
      ++deleted;  // its row is gone already
    } else {
      stayed.push_back({static_cast<int>(index) - deleted, row.error, row.outcome == RowOutcome::kSkipped ? row.clash : Clash::kNone});
    }
  }
  struct Stayed {
    int row;
    MoveError error;
    Clash skipped;  // None: it failed
  };
  int deleted = 0;
  std::vector<Stayed> stayed;

 private:
  std::size_t songs_;
};

// Why a batch's journal could not be opened, with its folder where it is known.
std::string RefusalOf(const quillory::RenameBatch& batch) {
  if (batch.Folder().empty()) return batch.Error();
  return "cannot write the journal in " + batch.Folder() + ": " + batch.Error();
}

bool Is(const TemplateControl& control, const char* className) {
  return std::strcmp(control.className, className) == 0;
}

QTreeView* NewListView(QWidget* parent) {
  auto* list = new QTreeView(parent);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);  // 10,000 rows are laid out without measuring each
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->header()->setSectionsClickable(false);  // headers are no buttons: rows keep their order
  list->header()->setSectionsMovable(false);
  return list;
}

QLabel* NewLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setTextFormat(Qt::PlainText);  // "<nn ..." is no markup
  return label;
}

// A drop taken as a move would have the file manager delete what it dragged.
bool TakeAsCopy(QDropEvent* event) {
  if (event->mimeData() == nullptr || !event->mimeData()->hasUrls()) return false;
  if (event->possibleActions() & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
  } else if (event->possibleActions() & Qt::LinkAction) {
    event->setDropAction(Qt::LinkAction);
  } else {
    return false;
  }
  return true;
}

// The dialog's base units: the average width of the letters and the height of the font;
// wider where a text of the template would not fit its place in this font.
QSize BaseUnits(const QFont& font) {
  QFontMetrics metrics(font);
  int letters = metrics.horizontalAdvance(
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  int width = (letters / 26 + 1) / 2;
  for (const TemplateControl& control : kTemplateControls) {
    if (!Is(control, "STATIC") || control.rect.width <= 0) continue;
    int text = metrics.horizontalAdvance(QString::fromLatin1(control.text));
    width = std::max(width, (text * 4 + control.rect.width - 1) / control.rect.width);
  }
  return {width, metrics.height()};
}

int Scale(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

}  // namespace

RenamerWindow::RenamerWindow(NameCodec& codec, NameCodec& loadCodec, FileMover& mover,
                             WindowOptions options)
    : codec_(codec),
      loadCodec_(loadCodec),
      mover_(mover),
      codePage_(std::move(options.codePage)),
      subfolders_(options.subfolders) {
  setWindowTitle(QString::fromLatin1(kTemplateCaption));
  setAcceptDrops(true);  // files dropped anywhere on the window
  CreateControls();
  ports_ = std::make_unique<QtDialogPorts>(*list_, *formatEdit_, *renameButton_, codec_, mover_);
  ApplyTidy();  // under auto, each file's texts are read in its own code page
  connect(renameButton_, &QPushButton::clicked, this, [this] { Rename(); });
  ports_->formatBox.OnCut([this] { SetStatus(FormatCutText(ports_->formatBox.Limit())); });
  formatEdit_->installEventFilter(this);
  CreateUndoAction();
  CreateFileActions();
  ports_->table.OnEndChanges([this] { ShowNotes(); });
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    NewListMenu()->exec(list_->viewport()->mapToGlobal(at));
  });
  QSize size = PixelRect(kTemplateSize).size();
  setMinimumSize(size);
  resize(size);
  LayOut();
  OnDialogOpen(ports_->ports);
  ports_->table.EndChanges();
  refreshesShown_ = ports_->table.Refreshes();
  list_->setFocus();  // the first control that takes the focus, as the dialog manager gives it
}

ItemModelTable& RenamerWindow::Table() { return ports_->table; }
DialogPorts& RenamerWindow::Ports() { return ports_->ports; }

RenamerWindow::~RenamerWindow() {
  if (loader_.joinable()) loader_.join();
  formatEdit_->removeEventFilter(this);
  ports_->table.OnEndChanges({});
  list_->setModel(nullptr);
  FreeFileList();
}

// Every visible control of the template, in its order, which is also the tab order. The
// hidden Preview button is not made: Enter asks for the preview through keyPressEvent.
void RenamerWindow::CreateControls() {
  for (const TemplateControl& control : kTemplateControls) {
    if ((control.flags & kControlVisible) == 0) continue;
    QWidget* widget = nullptr;
    if (Is(control, "SYSLISTVIEW32")) {
      widget = list_ = NewListView(this);
    } else if (Is(control, "EDIT")) {
      widget = formatEdit_ = new QLineEdit(this);
      formatEdit_->setAcceptDrops(false);  // a drop on the box is a drop of files too
    } else if (Is(control, "STATIC")) {
      if (control.id == IDC_HINT_LINE) {
        widget = statusLine_ = new ElidedLabel(QString::fromLatin1(control.text), this);
        statusLine_->setTextFormat(Qt::PlainText);
      } else {
        widget = NewLabel(control.text, this);
      }
    } else if (control.flags & kControlGroupBox) {
      widget = new QGroupBox(QString::fromLatin1(control.text), this);
    } else if (Is(control, "BUTTON")) {
      auto* button = new QPushButton(QString::fromLatin1(control.text), this);
      if (control.id == IDC_RENAME) renameButton_ = button;
      button->setAutoDefault(true);  // Enter on a focused button presses it
      widget = button;
    }
    if (widget == nullptr) continue;
    widget->setEnabled((control.flags & kControlDisabled) == 0);
    controls_.emplace_back(widget, &control);
  }
}

QRect RenamerWindow::PixelRect(const TemplateRect& rect) const {
  QSize base = BaseUnits(font());
  return {Scale(rect.x, base.width(), 4), Scale(rect.y, base.height(), 8),
          Scale(rect.width, base.width(), 4), Scale(rect.height, base.height(), 8)};
}

void RenamerWindow::LayOut() {
  QSize extra = (size() - PixelRect(kTemplateSize).size()).expandedTo({0, 0});
  int listBottom = 0;
  for (const auto& [widget, control] : controls_) {
    if (widget == list_) listBottom = control->rect.y + control->rect.height;
  }
  for (const auto& [widget, control] : controls_) {
    QRect rect = PixelRect(control->rect);
    if (widget == list_) {
      rect.setSize(rect.size() + extra);
    } else {
      if (control->rect.y >= listBottom) rect.translate(0, extra.height());
      if (widget == formatEdit_ || widget == statusLine_ || (control->flags & kControlGroupBox)) {
        rect.setWidth(rect.width() + extra.width());
      }
      if (widget == renameButton_) rect.translate(extra.width(), 0);
    }
    widget->setGeometry(rect);
  }
}

void RenamerWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// A drag of no local file (the links of a web page, say) is no drop of files, as on
// Windows, where it brings no file list: refused, so that the list stays as it is. The
// URLs are read once, when the drag comes in.
void RenamerWindow::dragEnterEvent(QDragEnterEvent* event) {
  filesDragged_ = TakeAsCopy(event) && HoldsLocalFile(event->mimeData()->urls());
  !loading_ && filesDragged_ ? event->accept() : event->ignore();
}

void RenamerWindow::dragMoveEvent(QDragMoveEvent* event) {
  !loading_ && filesDragged_ && TakeAsCopy(event) ? event->accept() : event->ignore();
}

void RenamerWindow::dropEvent(QDropEvent* event) {
  QList<QUrl> urls;
  if (!loading_ && TakeAsCopy(event)) urls = event->mimeData()->urls();
  if (!HoldsLocalFile(urls)) {
    event->ignore();
    return;
  }
  StartLoad(nullptr, std::move(urls));  // 100,000 URLs become names on the loading thread
  event->accept();
}

void RenamerWindow::OpenFiles(std::vector<std::string> fullNames) {
  if (loading_ || fullNames.empty()) return;
  LoadDrop(std::move(fullNames));
}

// The drop event of the dialog in two halves: the files loaded there, the preview here.
void RenamerWindow::StartLoad(std::unique_ptr<Drop> drop, QList<QUrl> urls) {
  loading_ = true;
  ports_->renameButton.SetEnabled(false);  // its rows no longer pair with the file list
  undoAction_->setEnabled(false);
  setCursor(Qt::BusyCursor);
  SetStatus(LoadProgressText(0, 0));
  auto ready = std::make_shared<ReadyList>();
  char format[kFormatTextSize];
  ports_->formatBox.ReadText(format, kFormatTextSize);
  ready->format = format;
  // The last load's thread ended long ago, or is ending: it posted its list before this.
  if (loader_.joinable()) loader_.join();
  loader_ = std::thread([this, drop = std::move(drop), urls = std::move(urls), subfolders = subfolders_, ready,
                         spent = std::move(spent_)]() mutable {
    spent.reset();  // the last list's rows, freed here rather than on the window's thread
    if (!drop) {
      ready->dropped = LocalFileNames(urls);
      ready->fromUrls = true;
      drop = std::make_unique<UrlDrop>(ready->dropped, subfolders);
    }
    // Told after the load's end are dropped: the preview's line is the one that stays.
    PostedLoadProgress progress(*this, [this](int done, int total) {
      if (loading_) SetStatus(LoadProgressText(done, total));
    });
    LoadOptions options;
    options.progress = &progress;
    AddDroppedFiles(*drop, loadCodec_, options);
    MakeReadyList(*ready);
    QMetaObject::invokeMethod(this, [this, ready] { FinishLoad(ready); }, Qt::QueuedConnection);
  });
}

void RenamerWindow::FinishLoad(std::shared_ptr<ReadyList> ready) {
  loading_ = false;
  if (ready->fromUrls) std::swap(dropped_, ready->dropped);  // the last drop's names freed off this thread
  unsetCursor();
  char format[kFormatTextSize];
  ports_->formatBox.ReadText(format, kFormatTextSize);
  if (ready->format == format && !tidyAfterLoad_) {
    ShowReadyList(*ready);
    spent_ = std::move(ready);  // now holding the rows it replaced
  } else {  // typed or tidied while the files loaded: the preview as the window is now
    if (tidyAfterLoad_) ApplyTidy();
    tidyAfterLoad_ = false;
    RefreshPreview(ports_->formatBox, ports_->table, ports_->renameButton, ports_->ports.codec,
                   ports_->ports.load.workers, ports_->ports.names);
    ports_->table.EndChanges();
  }
  undoAction_->setEnabled(!batches_.empty());
  AfterEvent();
  if (closeAsked_) close();
}

// The journal wraps the mover from outside; a batch it cannot journal does not start.
void RenamerWindow::Rename() {
  if (loading_) return;
  char format[kFormatTextSize];
  ports_->formatBox.ReadText(format, kFormatTextSize);
  // A clash left as the first row won it is skipped, no failure: the rows' clashes as the
  // preview settled them.
  std::vector<Row> rows = PlannedRows({});
  const size_t songs = rows.size();
  // Filed along with the songs, found before they move and journaled with them: their
  // companions (moved into folders, their playlists rewritten) and the folders' playlists.
  std::vector<Row> filed = FilingRows(rows);
  WalkMover walkMover;
  quillory::RenameBatch batch(view_.folders ? static_cast<FileMover&>(walkMover) : mover_,
                              quillory::JournalPolicy::kRefuse);
  if (!batch.Open(filed.empty() ? rows : filed, {format, codePage_, tidy_, true})) {
    SetStatus(JournalRefusedText(RefusalOf(batch)));
    return;
  }
  RenameTally tally(songs);
  // A set's members are made first; the moves that follow tell every row in order.
  quillory::MakeFromSets(rows, batch.Journal());
  auto withFiled = [&] {  // the songs' outcomes, then what goes along with them
    if (filed.empty()) return;
    std::copy(rows.begin(), rows.end(), filed.begin());
    rows = std::move(filed);
  };
  if (view_.folders) {
    withFiled();
    MoveRowsIntoFolders(rows, songs, batch, walkMover, tally);
  } else {
    quillory::MadeFilesMover madeOrMoved(rows, batch.Mover());
    quillory::MoveInPlace(ports_->ports, rows, madeOrMoved, quillory::ClashRule::kSkip, &tally);
  }
  if (!view_.folders) withFiled();
  ports_->table.EndChanges();
  refreshesShown_ = ports_->table.Refreshes();
  if (rows.size() > songs) FileAlong(rows, songs, batch.Journal());
  FollowMoves(rows);
  bool journalKept = batch.Close();
  for (const RenameTally::Stayed& row : tally.stayed) {
    std::string reason = row.skipped != Clash::kNone ? std::string("skipped: ") + ClashText(row.skipped)
                         : journalKept || row.error != MoveFailed ? MoveErrorText(row.error)
                                                                  : batch.Error();
    ports_->table.SetToolTip(row.row, QString::fromStdString(reason), row.skipped == Clash::kNone);
  }
  std::string text = RenameOutcomeText(rows);
  SetStatus(journalKept ? text : JournalCutText(text, batch.Error()));
  if (!batch.JournalPath().empty()) {  // a batch that changed nothing keeps none
    batches_.push_back(batch.JournalPath());
    undoAction_->setEnabled(true);
  }
}

// The rows of a Rename with the files beside its songs and the playlists it writes behind
// them, as the settings ask; none when they ask for neither. Found before the songs move.
std::vector<Row> RenamerWindow::FilingRows(const std::vector<Row>& songs) {
  if (!filing_.companions && !filing_.playlist) return {};
  std::vector<Row> rows = songs;
  if (filing_.companions) quillory::AddCompanionRows(rows, songs.size(), true, codec_);
  companionsEnd_ = rows.size();
  if (filing_.playlist) quillory::AddPlaylistRows(rows, codec_);
  return rows;
}

// Once the songs have moved: the companions' playlists get the new names, and the
// playlists are written, each journaled before.
void RenamerWindow::FileAlong(std::vector<Row>& rows, size_t songs, RenameJournal* journal) {
  quillory::RewriteCompanionPlaylists(rows, songs, songs, companionsEnd_, journal);
  quillory::WritePlaylists(rows, songs, quillory::TagsOfRows(songs), journal, codec_);
}

// The window's last batch, taken back as `quillory undo JOURNAL` takes it back; then the
// list is previewed again from the files' old names.
void RenamerWindow::UndoLastRename() {
  if (loading_) return;
  if (batches_.empty()) {
    SetStatus(kStatusUndoNothing);
    return;
  }
  std::string path = batches_.back();
  batches_.pop_back();
  undoAction_->setEnabled(!batches_.empty());
  std::string said;
  Batch batch;
  if (!ReadNamedBatch(path, batch, [&](const std::string& message) { if (said.empty()) said = message; })) {
    SetStatus(UndoRefusedText(said));
    return;
  }
  std::string error;
  std::vector<Row> rows = quillory::UndoRows(batch, codec_);
  quillory::RowDoneFunction counted([](size_t, const Row&) {});
  BetweenFoldersMover mover(mover_, batch.header.bases);  // a batch into game folders too
  UndoRun run = quillory::UndoIntoRows(path, batch, mover, codec_, rows, counted, error);
  FollowMoves(rows);
  OnPreviewCommand(ports_->ports);
  ports_->table.EndChanges();
  refreshesShown_ = ports_->table.Refreshes();
  if (run == UndoRun::kNotOpened) {
    SetStatus(UndoRefusedText("cannot write the journal " + path + ": " + error));
  } else {
    std::string text = UndoOutcomeText(rows);
    SetStatus(run == UndoRun::kDone ? text : JournalCutText(text, error));
  }
}

// The tags are read again in the new code page: the file list's files are loaded anew.
void RenamerWindow::ChooseCodePage(const std::string& codePage) {
  if (loading_ || codePage == codePage_) return;
  std::unique_ptr<NameCodec> codec = OpenCodePageCodec(EngineCodePage(codePage).c_str());
  std::unique_ptr<NameCodec> load = OpenCodePageCodec(EngineCodePage(codePage).c_str());
  if (codec == nullptr || load == nullptr) return;
  codec_.SwitchTo(std::move(codec));
  loadCodec_.SwitchTo(std::move(load));
  codePage_ = codePage;
  ApplyTidy();  // the tidy names work in the engine's code page
  std::vector<std::string> names;
  for (const SpcTag& entry : FileListEntries()) names.push_back(FileSystemNameOf(entry));
  if (!names.empty()) StartLoad(std::make_unique<UrlDrop>(std::move(names)));
}

void RenamerWindow::CreateUndoAction() {
  undoAction_ = new QAction(QString::fromLatin1(kMenuUndo), this);
  undoAction_->setShortcut(QKeySequence::Undo);
  undoAction_->setEnabled(false);
  connect(undoAction_, &QAction::triggered, this, [this] { UndoLastRename(); });
  addAction(undoAction_);  // Ctrl+Z anywhere in the window but the box, which undoes typing
}

// The code pages offered, each only where this iconv knows it, the window's own checked.
void RenamerWindow::AddCodePageMenu(QMenu& menu) {
  QMenu* encodings = menu.addMenu(QString::fromLatin1(kMenuEncoding));
  auto* group = new QActionGroup(encodings);
  std::vector<std::pair<std::string, std::string>> offered;
  for (const OfferedCodePage& page : kOfferedCodePages) offered.emplace_back(page.name, page.label);
  if (std::none_of(offered.begin(), offered.end(), [&](const auto& page) { return page.first == codePage_; })) {
    offered.emplace_back(codePage_, codePage_);
  }
  for (const auto& [name, label] : offered) {
    if (OpenCodePageCodec(EngineCodePage(name).c_str()) == nullptr) continue;
    QAction* action = encodings->addAction(QString::fromStdString(label));
    action->setCheckable(true);
    action->setChecked(name == codePage_);
    action->setEnabled(!loading_);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, name = name] { ChooseCodePage(name); });
  }
}

void RenamerWindow::SetTidyOptions(const TidyOptions& options, const std::string& codePage) {
  tidy_ = options;
  codePage_ = codePage;
  ApplyTidy();
}

void RenamerWindow::ApplyTidy() {
  names_.reset();
  tidy_.replacements = EngineReplacements();
  TidyOptions options = tidy_;
  options.autoEncoding = codePage_ == kAutoEncoding;
  if (!options.IsPlain()) {
    names_ = std::make_unique<TidyNames>();
    if (!names_->Open(options, EngineCodePage(codePage_), ports_->ports.codec)) names_.reset();
  }
  ports_->ports.names = names_.get();
}

// The two filing settings as checkable actions: they shape the next Rename, not the preview.
void RenamerWindow::AddFilingActions(QMenu& menu) {
  for (auto [text, on] : {std::pair{kMenuCompanions, &filing_.companions}, std::pair{kMenuPlaylist, &filing_.playlist}}) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    action->setCheckable(true);
    action->setChecked(*on);
    connect(action, &QAction::toggled, this, [on](bool checked) { *on = checked; });
  }
}

std::unique_ptr<QMenu> RenamerWindow::NewListMenu() {
  auto menu = std::make_unique<QMenu>(this);
  undoAction_->setEnabled(!loading_ && !batches_.empty());
  menu->addAction(undoAction_);
  AddFileAndViewActions(*menu);
  menu->addSeparator();
  AddCodePageMenu(*menu);
  QAction* subfolders = menu->addAction(QString::fromLatin1(kMenuSubfolders));
  subfolders->setCheckable(true);
  subfolders->setChecked(subfolders_);
  connect(subfolders, &QAction::toggled, this, [this](bool on) { SetSubfolders(on); });
  AddFilingActions(*menu);
  menu->addSeparator();
  AddTidyActions(*menu, tidy_, [this] {
    // The loading thread makes its names with the tidy names of the moment: they change
    // once it is done, and the load's preview is then made afresh.
    if (loading_) {
      tidyAfterLoad_ = true;
      return;
    }
    ApplyTidy();
    OnPreviewCommand(ports_->ports);
    ports_->table.EndChanges();
    AfterEvent();
  });
  return menu;
}

// A refresh rebuilds every row: the status line then tells what the rows are.
void RenamerWindow::AfterEvent() {
  if (ports_->table.Refreshes() == refreshesShown_) return;
  refreshesShown_ = ports_->table.Refreshes();
  ShowPreviewStatus();
}

void RenamerWindow::ShowPreviewStatus() {
  int files = 0, notSpc = 0;
  for (const SpcTag& entry : FileListEntries()) {
    ++files;
    if (entry.source != SourceSpc && entry.source != SourceSpcExtended) ++notSpc;
  }
  ShowPreviewStatus(files, notSpc);
}

void RenamerWindow::ShowPreviewStatus(int files, int notSpc) {
  // The clashes as ShowNotes settled them after the refresh.
  if (clashes_.numbered > 0) {
    SetStatus(ClashesNumberedText(clashes_.numbered));
  } else if (clashes_.marked > 0) {
    SetStatus(ClashesLeftText(clashes_.marked));
  } else {
    SetStatus(DropStatusText(files, notSpc, !view_.showNotSpc));
  }
}

void RenamerWindow::SetStatus(const std::string& text) {
  statusLine_->SetWholeText(QString::fromStdString(text));
}

// Enter anywhere asks for a preview, as the dialog's hidden default button does; Escape
// does nothing at all.
void RenamerWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (!loading_) OnPreviewCommand(ports_->ports);
    ports_->table.EndChanges();
    AfterEvent();
    event->accept();
  } else if (event->key() == Qt::Key_Escape) {
    event->accept();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void RenamerWindow::closeEvent(QCloseEvent* event) {
  if (loading_) {
    closeAsked_ = true;  // closed once the load is done
    event->ignore();
    return;
  }
  OnDialogClose(ports_->ports);
  event->accept();
}

// The box losing the focus; a popup of its own (its context menu) is no leaving. During a
// load the box keeps its changed mark, and the load's preview reads its text anyway.
bool RenamerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!loading_ && watched == formatEdit_ && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    OnFormatBoxLostFocus(ports_->ports);
    ports_->table.EndChanges();
    AfterEvent();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quillory
