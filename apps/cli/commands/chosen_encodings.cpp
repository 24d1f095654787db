/*
 * Settles the code page for each entry of the file list, as two lists in that list's order. A
 * forced code page that opens is repeated for every entry. Otherwise each file's own encoding is
 * worked out in parallel, then named and matched to a code page in turn. The code page pointers
 * are borrowed, from `forced` or from the job's names, so the result must not outlive the job.
 */
#include "apps/cli/commands/chosen_encodings.h"

#include "apps/cli/output/say.h"
#include "apps/cli/output/terminal_text.h"
#include "core/file_list_view.h"
#include "core/thread_team.h"
#include "format/strings.h"
#include "system/characters_of.h"
#include "system/path.h"

namespace quillory {

namespace {

bool HoldsTexts(const SpcTag& entry) { return entry.source == SourceSpc || entry.source == SourceSpcExtended; }

// With a code page of single bytes forced, the files that would read right under auto.
void WarnOfForcedCodePage(const Job& job, CodePageText& forced) {
  if (HoldsLongerCharacters(forced)) return;
  TagEncodings encodings;
  if (!encodings.Open("UTF-8")) return;
  int others = 0;
  for (const SpcTag& entry : FileListEntries()) {
    if (!HoldsTexts(entry)) continue;
    TagEncoding encoding = encodings.Choose(entry);
    // Each entry adds 1 or 0: verdicts of Utf8, Ascii and ShiftJis make 2.
    others += encoding == TagEncoding::Utf8 || encoding == TagEncoding::ShiftJis;
  }
  if (others == 0) return;
  Say(std::to_string(others) + (others == 1 ? " file's tag looks" : " files' tags look") +
      " like UTF-8 or SHIFT_JIS, read here as " + job.args.encoding + "; --encoding auto reads them as written");
}

}  // namespace

ChosenEncodings ChooseEncodings(const Job& job) {
  ChosenEncodings chosen;
  if (!job.tidy.autoEncoding) {
    chosen.forced = OpenCodePageText(job.args.encoding);
    if (chosen.forced) WarnOfForcedCodePage(job, *chosen.forced);
  }
  std::vector<const SpcTag*> entries;
  for (const SpcTag& entry : FileListEntries()) entries.push_back(&entry);
  if (chosen.forced) {
    chosen.names.assign(entries.size(), job.args.encoding.c_str());
    // Moving the result out leaves these pointers good, since `forced` hands over its object
    // without relocating it.
    chosen.codePages.assign(entries.size(), chosen.forced.get());
    return chosen;
  }
  // Each file's bytes read side by side; what fits no code page said in the files' order.
  std::vector<TagEncoding> encodings(entries.size(), TagEncoding::Ascii);
  // Each call writes only its own element, so the workers need no lock; an entry without texts
  // keeps Ascii.
  ParallelFor(entries.size(), Workers(job), [&](std::size_t i) {
    if (HoldsTexts(*entries[i])) encodings[i] = job.names->EncodingOf(*entries[i]);
  });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (encodings[i] == TagEncoding::Unfit) {
      Say(TerminalText(*job.platform->codec, AfterLastChar(entries[i]->path, kFolderSeparator)) +
          ": the tag's texts fit no code page; read as WINDOWS-1252");
    }
    chosen.names.push_back(TagEncodingName(encodings[i]));
    chosen.codePages.push_back(&job.names->CodePageOf(encodings[i]));
  }
  return chosen;
}

}  // namespace quillory
