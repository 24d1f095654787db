#include "apps/qt/renamer_window.h"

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

#include "core/file_list.h"
#include "core/preview.h"
#include "apps/qt/item_model_table.h"
#include "apps/qt/line_edit_format_box.h"
#include "apps/qt/tidy_menu.h"
#include "system/posix/code_page_codec.h"
#include "apps/qt/url_drop.h"
#include "apps/qt/widget_button.h"
#include "core/renamer_dialog.h"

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

RenamerWindow::RenamerWindow(NameCodec& codec, NameCodec& loadCodec, FileMover& mover)
    : loadCodec_(loadCodec), codePage_(kDefaultCodePage) {
  setWindowTitle(QString::fromLatin1(kTemplateCaption));
  setAcceptDrops(true);  // files dropped anywhere on the window
  CreateControls();
  ports_ = std::make_unique<QtDialogPorts>(*list_, *formatEdit_, *renameButton_, codec, mover);
  connect(renameButton_, &QPushButton::clicked, this, [this] {
    if (loading_) return;
    OnRenameCommand(ports_->ports);
    ports_->table.EndChanges();
  });
  formatEdit_->installEventFilter(this);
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
  list_->setFocus();  // the first control that takes the focus, as the dialog manager gives it
}

RenamerWindow::~RenamerWindow() {
  if (loader_.joinable()) loader_.join();
  formatEdit_->removeEventFilter(this);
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
      widget = NewLabel(control.text, this);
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
      if (widget == formatEdit_ || (control->flags & kControlGroupBox)) {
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
  filesDragged_ = TakeAsCopy(event) && !LocalFileNames(event->mimeData()->urls()).empty();
  !loading_ && filesDragged_ ? event->accept() : event->ignore();
}

void RenamerWindow::dragMoveEvent(QDragMoveEvent* event) {
  !loading_ && filesDragged_ && TakeAsCopy(event) ? event->accept() : event->ignore();
}

void RenamerWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> names;
  if (!loading_ && TakeAsCopy(event)) names = LocalFileNames(event->mimeData()->urls());
  if (names.empty()) {
    event->ignore();
    return;
  }
  StartLoad(std::make_unique<UrlDrop>(std::move(names)));
  event->accept();
}

// The drop event of the dialog in two halves: the files loaded there, the preview here.
void RenamerWindow::StartLoad(std::unique_ptr<Drop> drop) {
  loading_ = true;
  ports_->renameButton.SetEnabled(false);  // its rows no longer pair with the file list
  setCursor(Qt::BusyCursor);
  loader_ = std::thread([this, drop = std::move(drop)] {
    AddDroppedFiles(*drop, loadCodec_);
    QMetaObject::invokeMethod(this, [this] { FinishLoad(); }, Qt::QueuedConnection);
  });
}

void RenamerWindow::SetTidyOptions(const TidyOptions& options, const std::string& codePage) {
  tidy_ = options;
  codePage_ = codePage;
  ApplyTidy();
}

void RenamerWindow::ApplyTidy() {
  names_.reset();
  if (!tidy_.IsPlain()) {
    names_ = std::make_unique<TidyNames>();
    if (!names_->Open(tidy_, codePage_, ports_->ports.codec)) names_.reset();
  }
  ports_->ports.names = names_.get();
}

std::unique_ptr<QMenu> RenamerWindow::NewListMenu() {
  auto menu = std::make_unique<QMenu>(this);
  AddTidyActions(*menu, tidy_, [this] {
    ApplyTidy();
    if (loading_) return;  // the load's preview makes them so
    OnPreviewCommand(ports_->ports);
    ports_->table.EndChanges();
  });
  return menu;
}

void RenamerWindow::FinishLoad() {
  loader_.join();
  loading_ = false;
  unsetCursor();
  RefreshPreview(ports_->formatBox, ports_->table, ports_->renameButton, ports_->ports.codec,
                 ports_->ports.load.workers, ports_->ports.names);
  ports_->table.EndChanges();
  if (closeAsked_) close();
}

// Enter anywhere asks for a preview, as the dialog's hidden default button does; Escape
// does nothing at all.
void RenamerWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (!loading_) OnPreviewCommand(ports_->ports);
    ports_->table.EndChanges();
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
  }
  return QWidget::eventFilter(watched, event);
}
