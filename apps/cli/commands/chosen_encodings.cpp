/*
 * Walks the global file list once and pushes one element per entry, null included, so a caller can
 * pair encodings with entries by index alone.
 */
#include "apps/cli/commands/chosen_encodings.h"

#include "apps/cli/output/say.h"
#include "apps/cli/output/terminal_text.h"
#include "core/file_list_view.h"
#include "format/strings.h"
#include "system/path.h"

std::vector<const char*> ChosenEncodings(const Job& job) {
  std::vector<const char*> chosen;
  for (const SpcTag& entry : FileListEntries()) {
    bool spc = entry.source == SourceSpc || entry.source == SourceSpcExtended;
    if (!job.tidy.autoEncoding || !spc) {
      chosen.push_back(nullptr);
      continue;
    }
    TagEncoding encoding = job.names->EncodingOf(entry);
    // An unfit tag is a message, not a failure: its entry still gets an encoding name.
    if (encoding == TagEncoding::Unfit) {
      Say(TerminalText(*job.platform->codec, AfterLastChar(entry.path, kFolderSeparator)) +
          ": the tag's texts fit no code page; read as WINDOWS-1252");
    }
    chosen.push_back(TagEncodingName(encoding));
  }
  return chosen;
}
