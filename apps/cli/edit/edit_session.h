#pragma once

#include <string>
#include <vector>

#include "apps/cli/edit/edit_list.h"
#include "apps/cli/edit/edit_rows.h"
#include "batch/row.h"

namespace quillory {

// The edit of a preview's rows: its list written to a temporary file and opened in the
// user's editor (or read from --from's list), read back and given to the rows.
struct EditSetup {
  bool folders = false;
  std::string editor;     // the editor's command line
  std::string from;       // --from: the list's path (already read into `fromText`); empty: an editor's
  std::string fromText;
  std::string here;       // the current folder, against which rows of several folders are shown
  std::string rerun;      // how to run the edit again on a list (the command line's words)
};

class ListEdit {
 public:
  explicit ListEdit(EditSetup setup) : setup_(std::move(setup)) {}

  // True when the rows were given what the list asks and are to be renamed; otherwise
  // nothing changed, the reason has been said, and the exit status is Status().
  bool Edit(std::vector<Row>& rows, NameCodec& codec, const quillory::RowChanged& changed);

  // The rows' later checks refused the list: each fault is said, and the list is kept.
  void Refuse(const std::vector<ListFault>& faults);
  // The batch could not begin: the temporary list stays, and where is said.
  void Keep();
  // The batch is done: the temporary list goes.
  void Done();

  const ReadBackList& List() const { return read_; }
  int Status() const { return status_; }

 private:
  bool WriteAndEdit(const std::vector<ListedRow>& listed, std::string& text);
  bool LeftAsItWas();

  EditSetup setup_;
  std::string path_;  // the list's file
  bool temporary_ = false;
  ReadBackList read_;
  int status_ = 0;
};

}  // namespace quillory
