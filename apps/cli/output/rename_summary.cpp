/*
 * Frames the outcome wording as one message line, with the program's prefix in front and a newline
 * behind; an undo's line also carries the text on made files.
 */
#include "apps/cli/output/rename_summary.h"

#include "batch/outcome_words.h"
#include "apps/cli/output/say.h"

namespace quillory {

std::string RenameSummary(const std::vector<Row>& rows) { return MessagePrefix() + RenameOutcomeText(rows) + '\n'; }

std::string UndoSummary(const std::vector<Row>& rows, size_t alreadyBack, size_t madeRemoved, size_t madeKept,
                        size_t unpackedRemoved) {
  return MessagePrefix() + UndoOutcomeText(rows, alreadyBack) + MadeFilesUndoneText(madeRemoved, madeKept, unpackedRemoved) +
         '\n';
}

}  // namespace quillory
