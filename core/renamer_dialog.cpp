/*
 * Turns the dialog's events into calls on the ports, keeping no state of its own but g_formatText.
 * Opening puts that text into the format box and closing reads it back, so the format lasts from
 * one opening to the next; in between, the box holds the current one.
 */
#include "core/renamer_dialog.h"

#include "core/file_list.h"
#include "core/preview.h"
#include "core/rename_all.h"
#include "core/status_texts.h"

namespace quillory {

char g_formatText[kFormatTextSize];

void OnDialogOpen(DialogPorts& ports) {
  ports.table.AddColumn(0, kColumnOriginal, kColumnOriginalWidth);
  ports.table.AddColumn(1, kColumnRenamed, kColumnRenamedWidth);
  ports.table.AddRow(0, "");
  ports.table.SetColumn1(0, kPlaceholderText);
  ports.table.FitColumns();
  // One less than the buffer, which leaves room for the closing NUL when the box is read back.
  ports.formatBox.SetLimit(kFormatTextSize - 1);
  ports.formatBox.SetText(g_formatText);
}

void OnPreviewCommand(DialogPorts& ports) {
  RefreshPreview(ports.formatBox, ports.table, ports.renameButton, ports.codec, ports.load.workers,
                 ports.names);
}

void OnRenameCommand(DialogPorts& ports) {
  RenameAll(ports.table, ports.renameButton, ports.mover, ports.codec, ports.renameObserver);
}

void OnFormatBoxLostFocus(DialogPorts& ports) {
  if (!ports.formatBox.IsModified()) return;
  // Cleared so that losing the focus again without another edit refreshes nothing.
  ports.formatBox.ClearModified();
  RefreshPreview(ports.formatBox, ports.table, ports.renameButton, ports.codec, ports.load.workers,
                 ports.names);
}

// The new names are made as the files load, for the format the box holds now.
void OnDrop(DialogPorts& ports, Drop& drop) {
  char format[kFormatTextSize];
  ports.formatBox.ReadText(format, kFormatTextSize);
  PreviewWhileLoading loaded(format, ports.codec, ports.names, ports.load.workers);
  // A copy, because `loaded` ends with this call and ports.load must not keep a pointer to it.
  LoadOptions load = ports.load;
  load.loaded = &loaded;
  AddDroppedFiles(drop, ports.codec, load);
  RefreshPreview(ports.formatBox, ports.table, ports.renameButton, ports.codec, ports.load.workers,
                 ports.names, &loaded);
}

void OnDialogClose(DialogPorts& ports) { ports.formatBox.ReadText(g_formatText, kFormatTextSize); }

}  // namespace quillory
