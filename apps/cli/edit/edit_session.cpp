/*
 * Writes the rows as a text list, has the user edit it in an editor or takes the text of --from's
 * list, and applies what it reads back to the rows. Edit leads the way; a true result means the
 * renaming may begin, after which Refuse, Keep or Done settles the list's fate. path_ and
 * temporary_ are shared by them all: the file that messages name, and whether it is this session's
 * to delete.
 */
#include "apps/cli/edit/edit_session.h"

#include <algorithm>

#include "apps/cli/output/say.h"
#include "apps/cli/output/terminal_text.h"
#include "system/editor.h"
#include "system/journal_file.h"
#include "system/path.h"
#include "system/platform.h"
#include "system/temporary_file.h"

namespace quillory {

namespace {

constexpr char kNothingMoved[] = "nothing was moved";
// A list of a million stray lines is told in a screenful: its first faulty lines and a count.
constexpr std::size_t kLineFaultsSaid = 20;

std::string Shown(const std::string& path) { return TerminalName(path); }

}  // namespace

bool ListEdit::WriteAndEdit(const std::vector<ListedRow>& listed, std::string& text) {
  const ListStyle style{kEditorTextWithMarkAndCrlf, kEditorTextWithMarkAndCrlf, setup_.folders};
  const std::string written = WriteEditList(listed, style);
  std::string error;
  if (!WriteTemporaryFile("quillory-edit-", ".txt", written, path_, error)) {
    Say("cannot write the list for the editor in the temporary folder: " + error + "; " + kNothingMoved);
    return false;
  }
  // Set before the editor runs, since Done removes nothing without it.
  temporary_ = true;
  EditorRun run = RunEditor(setup_.editor, path_);
  if (run.how == EditorRun::kNotStarted) {
    Say(run.error + "; " + kNothingMoved + " (VISUAL or EDITOR names the editor)");
    Done();
    return false;
  }
  // The file may hold edits saved before the editor failed, so Done is not called here, unlike
  // when the editor did not start.
  if (run.how != EditorRun::kExited || run.status != 0) {
    std::string how = run.how == EditorRun::kKilled ? "was ended by signal " + std::to_string(run.status)
                                                    : "ended with status " + std::to_string(run.status);
    Say("the editor " + how + ": " + kNothingMoved + "; the list is kept in " + Shown(path_));
    return false;
  }
  if (!ReadWholeFile(path_, text, error)) {
    Say("cannot read the edited list " + Shown(path_) + ": " + error + "; " + kNothingMoved);
    return false;
  }
  if (text == written) return LeftAsItWas();
  return true;
}

// An editor that returns before it is closed leaves the list as it was, too.
bool ListEdit::LeftAsItWas() {
  Say("the list was left as it was: " + std::string(kNothingMoved) +
      " (an editor that returns at once needs its option to wait, such as 'code --wait' or 'gvim -f')");
  Done();
  return false;
}

bool ListEdit::Edit(std::vector<Row>& rows, NameCodec& codec, const quillory::RowChanged& changed) {
  // Failure is assumed, so that the early returns below need not set it; only an empty drop and
  // success make it 0.
  status_ = 1;
  if (rows.empty()) {
    Say("no file to edit");
    status_ = 0;
    return false;
  }
  const std::vector<ListedRow> listed = ListedRowsOf(rows, codec, setup_.here);
  std::string text;
  if (setup_.from.empty()) {
    if (!WriteAndEdit(listed, text)) return false;
  } else {
    // temporary_ stays false here, which keeps Done from deleting the user's own list. The text is
    // moved out of setup_, so it serves one Edit.
    path_ = setup_.from;
    text = std::move(setup_.fromText);
  }
  read_ = ReadEditList(text, listed, setup_.folders, NamesIgnoreCase());
  std::vector<ListFault> faults = std::move(read_.faults);
  // A list saved with no line changed (its line ends rewritten, say) asks for nothing, as
  // one left as it was.
  bool asked = std::any_of(read_.rows.begin(), read_.rows.end(),
                           [](const EditedRow& row) { return row.edit != RowEdit::Unchanged; });
  // An unchanged list from --from does not stop here: it goes on to the rows and can end in
  // success.
  if (faults.empty() && !asked && setup_.from.empty()) {
    status_ = 1;
    return LeftAsItWas();
  }
  // Runs only on a list without faults and may add its own, hence the second test of faults.
  if (faults.empty()) ApplyEditedRows(read_, rows, setup_.folders, codec, faults, changed);
  if (!faults.empty()) {
    Refuse(faults);
    return false;
  }
  status_ = 0;
  return true;
}

void ListEdit::Refuse(const std::vector<ListFault>& faults) {
  std::size_t lineFaults = 0;
  for (const ListFault& fault : faults) {
    // Faults without a line (0) are said and not counted. The count goes on past the limit: of 25
    // line faults, 20 are said and the last message tells of 5 more.
    if (fault.line != 0 && ++lineFaults > kLineFaultsSaid) continue;
    Say(Shown(path_) + (fault.line == 0 ? "" : ":" + std::to_string(fault.line)) + ": " + fault.text);
  }
  if (lineFaults > kLineFaultsSaid) {
    Say(Shown(path_) + ": and " + std::to_string(lineFaults - kLineFaultsSaid) + " more lines it cannot take");
  }
  std::string again = "run '" + setup_.rerun + " --from " + Shown(path_) + "'";
  Say(std::string(kNothingMoved) + "; the list " + (temporary_ ? "is kept in " : "stays as it is in ") +
      Shown(path_) + ": mend it and " + again + " with the same files and options");
  status_ = 1;
}

void ListEdit::Keep() {
  if (!temporary_) return;  // --from's list stays where the user keeps it
  Say("the list is kept in " + Shown(path_) + ": run '" + setup_.rerun + " --from " + Shown(path_) +
      "' with the same files and options once the journal can be written");
}

void ListEdit::Done() {
  if (!temporary_) return;
  std::string error;
  RemoveTemporaryFile(path_, error);
  // A second call then does nothing.
  temporary_ = false;
}

}  // namespace quillory
