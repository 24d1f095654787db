#pragma once

namespace quillory {

// The Windows dialog template as data: every control in template (and tab) order, with its
// rectangle in dialog units. The table itself is written from the resource script at
// configure time.

struct TemplateRect {
  int x;
  int y;
  int width;
  int height;
};

enum TemplateControlFlag {
  kControlVisible = 1,
  kControlDisabled = 2,
  kControlGroupBox = 4,
};

struct TemplateControl {
  int id;                 // -1 for none
  const char* className;  // upper case, as the template names it: "BUTTON", "STATIC", ...
  const char* text;
  int flags;              // TemplateControlFlag
  TemplateRect rect;
};

#include "dialog_template_data.h"

}  // namespace quillory
