#pragma once

#include <windows.h>

#include "core/memory_ports.h"
#include "system/win32/ansi_code_page_codec.h"
#include "core/renamer_dialog.h"
#include "apps/win32/edit_format_box.h"
#include "apps/win32/list_view_table.h"
#include "apps/win32/load_workers.h"
#include "system/win32/move_file_mover.h"
#include "apps/win32/resource_ids.h"
#include "apps/win32/window_button.h"

namespace quillory {

// The ports of one dialog window; cheap enough to build for every message. The ANSI calls
// take the engine's text as it is, so names need no conversion.
struct Win32DialogPorts {
  explicit Win32DialogPorts(HWND dialog)
      : table(dialog, IDC_FILE_LIST),
        formatBox(dialog, IDC_FORMAT_EDIT),
        renameButton(dialog, IDC_RENAME) {}

  ListViewTable table;
  EditFormatBox formatBox;
  WindowButton renameButton;
  MoveFileMover mover;
  AnsiCodePageCodec codec;
  DialogPorts ports{table, formatBox, renameButton, mover, codec, nullptr, {.workers = DialogLoadWorkers()}};
};

}  // namespace quillory
