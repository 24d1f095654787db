#pragma once

#include <QWidget>

#include "core/ports.h"

namespace quillory {

// The Rename button: enabled and disabled as a widget.
class WidgetButton : public RenameButton {
 public:
  explicit WidgetButton(QWidget& button) : button_(button) {}
  void SetEnabled(bool enabled) override { button_.setEnabled(enabled); }

 private:
  QWidget& button_;
};

}  // namespace quillory
