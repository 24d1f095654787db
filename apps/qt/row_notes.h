#pragma once

#include <QString>

#include "core/gap_rows.h"
#include "core/ports.h"

namespace quillory {

// What the list shows of a row beside its two columns: the folder it lies in (relative
// to the folder all the list's files share, "." for that one), its full name, why it
// clashes, and whether it is no SPC file.
struct RowNote {
  QString folder;
  QString fullName;
  QString clash;  // empty: none
  bool notSpc = false;
};

// The notes of g_fileList's entries, in order (the rows pair with them after a refresh),
// and the folder they share; deleted as the list's rows are, the renamed first.
struct ListNotes {
  GapRows<RowNote> rows;
  QString commonFolder;
};
ListNotes NotesOfEntries();

}  // namespace quillory
