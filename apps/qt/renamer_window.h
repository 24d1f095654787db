#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "core/ports.h"
#include "apps/qt/dialog_template.h"
#include "tidy/tidy_names.h"

class QtDialogPorts;

class Drop;

// The renamer's one window, laid out from the Windows dialog template and scaled with its
// font; its events are the dialog's six. It grows from the template's size: the list takes
// the extra room, the controls below it keep to the bottom and the right edge.
//
// A drop's files are loaded on a thread of their own, so that the window keeps drawing and
// answering; until the load is done, the window takes no other drop, Enter, leaving the
// box and Rename do nothing, and closing waits for it. The preview then runs here.
class RenamerWindow : public QWidget {
 public:
  // `loadCodec` converts the names of a drop on the loading thread: a codec is used by one
  // thread at a time, and `codec` serves the window's own.
  RenamerWindow(NameCodec& codec, NameCodec& loadCodec, FileMover& mover);
  ~RenamerWindow() override;

  bool IsLoading() const { return loading_; }

  // The tidy options the new names are made with (from the settings), in `codePage`, the
  // code page of the engine's text; the list's context menu changes them.
  void SetTidyOptions(const TidyOptions& options, const std::string& codePage);
  const TidyOptions& Tidy() const { return tidy_; }
  // The list's context menu: the tidy options, each choice refreshing the preview.
  std::unique_ptr<QMenu> NewListMenu();

  QTreeView& List() { return *list_; }
  QLineEdit& FormatEdit() { return *formatEdit_; }
  QPushButton& RenameButtonWidget() { return *renameButton_; }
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
  void LayOut();
  void StartLoad(std::unique_ptr<Drop> drop);
  void FinishLoad();
  void ApplyTidy();

  std::vector<std::pair<QWidget*, const TemplateControl*>> controls_;
  QTreeView* list_ = nullptr;
  QLineEdit* formatEdit_ = nullptr;
  QPushButton* renameButton_ = nullptr;
  std::unique_ptr<QtDialogPorts> ports_;
  NameCodec& loadCodec_;
  std::thread loader_;
  bool loading_ = false;
  bool closeAsked_ = false;
  bool filesDragged_ = false;  // the drag over the window holds a local file
  TidyOptions tidy_;
  std::string codePage_;
  std::unique_ptr<TidyNames> names_;  // null while the names are the format's alone
};
