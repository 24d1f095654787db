#pragma once

#include "format/format_new_name.h"
#include "core/drop_loading.h"
#include "core/new_name_maker.h"
#include "core/ports.h"
#include "core/rename_all.h"

namespace quillory {

// The current rename format, filled before the dialog opens and saved after it has ended.
extern char g_formatText[kFormatTextSize];

// The dialog's logic as six events over the ports; the Win32 dialog procedure and the
// command line both drive it.
struct DialogPorts {
  NameTable& table;
  FormatBox& formatBox;
  RenameButton& renameButton;
  FileMover& mover;
  NameCodec& codec;
  RenameObserver* renameObserver = nullptr;  // told of every move the Rename command tries
  LoadOptions load{};                        // how a drop's files are loaded
  const NewNameMaker* names = nullptr;       // a face's shaping of the new names; null: the format's
};

void OnDialogOpen(DialogPorts& ports);         // columns, placeholder row, format box from g_formatText
void OnPreviewCommand(DialogPorts& ports);     // Enter, or the hidden Preview button
void OnRenameCommand(DialogPorts& ports);
void OnFormatBoxLostFocus(DialogPorts& ports); // refreshes only after a change
void OnDrop(DialogPorts& ports, Drop& drop);
void OnDialogClose(DialogPorts& ports);        // format box into g_formatText

}  // namespace quillory
