#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <cstring>

#include "tests/apps/qt/window_fixture.h"
#include "apps/qt/dialog_template.h"

namespace {
using namespace quillory;

// Null for an unknown id; the table test dereferences the result directly, so it asks only for ids
// it expects to be there.
const TemplateControl* ControlWithId(int id) {
  for (const TemplateControl& control : kTemplateControls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// The table is read from the Windows resource script: all of it, texts exact.
TEST(DialogTemplateTable, HoldsEveryControlOfTheWindowsTemplate) {
  EXPECT_EQ(std::size(kTemplateControls), 24u);
  EXPECT_STREQ(kTemplateCaption, "Quillory 3.2");
  EXPECT_EQ(kTemplateSize.width, 231);
  EXPECT_EQ(kTemplateSize.height, 240);
  EXPECT_EQ(kTemplateControls[0].id, IDC_FILE_LIST);
  EXPECT_STREQ(ControlWithId(1013)->text,
               "[IF | ELSE]    If field exists, copy IF, otherwise copy ELSE.");
  const TemplateControl& rename = *ControlWithId(IDC_RENAME);
  EXPECT_EQ(rename.flags, kControlVisible | kControlDisabled);
  EXPECT_EQ(rename.rect.x + rename.rect.y + rename.rect.width + rename.rect.height,
            180 + 223 + 48 + 15);
  EXPECT_EQ(ControlWithId(IDC_PREVIEW)->flags & kControlVisible, 0);
}

// Three controls are known by id; the others are found by their exact text, labels before group
// boxes. Null means the window lacks the control.
QWidget* WidgetOf(RenamerWindow& window, const TemplateControl& control) {
  if (control.id == IDC_FILE_LIST) return &window.List();
  if (control.id == IDC_FORMAT_EDIT) return &window.FormatEdit();
  if (control.id == IDC_RENAME) return &window.RenameButtonWidget();
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text() == QString::fromLatin1(control.text)) return label;
  }
  for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
    if (box->title() == QString::fromLatin1(control.text)) return box;
  }
  return nullptr;
}

// Laid out as the template, in the window's font; grown, the list takes the room, the
// controls below it follow the bottom and the box and the button the right edge.
TEST_F(WindowTest, LaysOutTheTemplateAndGrowsTheList) {
  OpenWindow();
  QSize base = window->PixelRect(kTemplateSize).size();
  EXPECT_EQ(window->size(), base);
  const QSize extra(120, 90);
  window->resize(base + extra);
  for (const TemplateControl& control : kTemplateControls) {
    if ((control.flags & kControlVisible) == 0) continue;
    SCOPED_TRACE(control.text);
    QWidget* widget = WidgetOf(*window, control);
    ASSERT_NE(widget, nullptr);
    QRect expected = window->PixelRect(control.rect);
    if (control.id == IDC_FILE_LIST) {
      expected.setSize(expected.size() + extra);
    } else if (control.rect.y > 82) {
      expected.translate(0, extra.height());
    }
    // The status line too: a wider window shows more of a long line.
    if (control.id == IDC_FORMAT_EDIT || control.id == IDC_HINT_LINE || (control.flags & kControlGroupBox)) {
      expected.setWidth(expected.width() + extra.width());
    }
    if (control.id == IDC_RENAME) expected.translate(extra.width(), 0);
    EXPECT_EQ(widget->geometry(), expected);
  }
}

}  // namespace
