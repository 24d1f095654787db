/*
 * Keeps the full string in the label and its tooltip and cuts it only while painting, so each
 * paint fits it to the width at that moment.
 */
#include "apps/qt/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace quillory {

void ElidedLabel::SetWholeText(const QString& text) {
  setText(text);
  setToolTip(text);
}

QString ElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                        ShownText(), foregroundRole());
}

}  // namespace quillory
