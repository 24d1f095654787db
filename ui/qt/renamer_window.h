#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "ui/ports.h"
#include "ui/qt/dialog_template.h"

class QtDialogPorts;

// The renamer's one window, laid out from the Windows dialog template and scaled with its
// font; its events are the dialog's six. It grows from the template's size: the list takes
// the extra room, the controls below it keep to the bottom and the right edge.
class RenamerWindow : public QWidget {
 public:
  RenamerWindow(NameCodec& codec, FileMover& mover);
  ~RenamerWindow() override;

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

  std::vector<std::pair<QWidget*, const TemplateControl*>> controls_;
  QTreeView* list_ = nullptr;
  QLineEdit* formatEdit_ = nullptr;
  QPushButton* renameButton_ = nullptr;
  std::unique_ptr<QtDialogPorts> ports_;
};
