#pragma once

#include <QLabel>
#include <QString>

namespace quillory {

// A one-line label that keeps its whole text (text(), and its tooltip) and shows it cut
// with "…" at its end where its width is too small, as the window's status line does.
class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void SetWholeText(const QString& text);
  // The text as it is drawn at the label's width now.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillory
