#include "apps/cli/job.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/files_from.h"
#include "apps/cli/input/input_errors.h"
#include "apps/cli/output/terminal_text.h"
#include "apps/cli/output/say.h"
#include "format/format_new_name.h"
#include "format/literal_pieces.h"
#include "system/folder_files.h"
#include "system/folder_to_make.h"
#include "system/folder_walk.h"
#include "system/path.h"

namespace quillory {

namespace {

// What a piece does to the names, in words.
std::string PieceInWords(const LiteralPiece& piece, const std::string& shown, std::size_t character) {
  std::string where = "'" + shown + "' at character " + std::to_string(character);
  switch (piece.kind) {
    case LiteralPiece::UnknownCode: return where + " is no field code and is written as it stands (%% writes a '%')";
    case LiteralPiece::LonePercent: return where + " ends the format and is written as it stands (%% writes a '%')";
    case LiteralPiece::UnclosedSection:
      return where + " opens no section, as no ']' closes it, and is written as it stands (%[ writes a '[')";
    case LiteralPiece::EmptyWidth:
      return where + " has no width behind it and is left out (%" + shown + " writes a '" + shown + "')";
  }
  return where;
}

// The names stay what the dialog gives them; the pieces that look meant as codes, and are
// text (or nothing), are named on one line.
void WarnOfLiteralPieces(const Job& job) {
  constexpr std::size_t kNamed = 8;
  LiteralPiece pieces[kNamed];
  std::size_t count = FindLiteralPieces(job.engineFormat.c_str(), pieces, kNamed);
  if (count == 0) return;
  NameCodec& codec = *job.platform->codec;
  std::string line = "in the format, ";
  for (std::size_t i = 0; i < std::min(count, kNamed); ++i) {
    const LiteralPiece& piece = pieces[i];
    std::string before = codec.ToFileSystem(job.engineFormat.substr(0, piece.at));
    std::size_t character = 1 + std::count_if(before.begin(), before.end(), [](char byte) {
      return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;  // a character's first byte
    });
    std::string shown = TerminalText(codec, job.engineFormat.substr(piece.at, piece.length));
    line += (i == 0 ? "" : "; ") + PieceInWords(piece, shown, character);
  }
  if (count > kNamed) line += "; and " + std::to_string(count - kNamed) + " more";
  Say(line);
}

// The format box counts the engine's characters, not the terminal's bytes. A format with no
// field code would give every file the same name, or none.
std::optional<int> AcceptFormat(Job& job) {
  job.engineFormat = job.platform->codec->ToEngine(job.args.format);
  const std::string& command = job.args.commandName;
  if (job.engineFormat.size() > kFormatTextSize - 1) {
    return Refuse(std::cerr, "the format has " + std::to_string(job.engineFormat.size()) +
                                 " characters; at most " + std::to_string(kFormatTextSize - 1),
                  command);
  }
  if (job.args.command->makesNames && !HoldsFieldCode(job.engineFormat.c_str())) {
    return Refuse(std::cerr, "the format '" + TerminalName(job.args.format) + "' holds no field code such as %2", command);
  }
  if (job.args.command->makesNames) WarnOfLiteralPieces(job);
  return std::nullopt;
}

// The tidy options in the engine's text; a FROM or TO the code page cannot hold is refused,
// as it would match or write '?'.
std::optional<int> AcceptTidyOptions(Job& job) {
  const Arguments& args = job.args;
  TidyOptions& tidy = job.tidy;
  tidy.trim = args.trim;
  tidy.pad = args.pad;
  if (!args.textCase.empty()) TextCaseNamed(args.textCase, tidy.textCase);
  tidy.autoEncoding = args.encoding == kAutoEncoding;
  NameCodec& codec = *job.platform->codec;
  for (const std::string& typed : args.replacements) {
    std::size_t equals = typed.find('=');
    Replacement replacement{codec.ToEngine(typed.substr(0, equals)), codec.ToEngine(typed.substr(equals + 1))};
    auto marks = [](const std::string& text) { return std::count(text.begin(), text.end(), '?'); };
    if (marks(replacement.from) + marks(replacement.to) != marks(typed)) {
      return Refuse(std::cerr, "the replacement '" + TerminalName(typed) + "' holds a character that the code page lacks",
                    args.commandName);
    }
    tidy.replacements.push_back(std::move(replacement));
  }
  if (tidy.IsPlain()) return std::nullopt;
  job.names = std::make_unique<TidyNames>();
  if (!job.names->Open(tidy, EngineCodePage(args.encoding), codec)) {
    return Refuse(std::cerr, "the code pages for tidy names are not known here", args.commandName);
  }
  return std::nullopt;
}

// Why a folder --into names cannot be filed into, or made; empty when it can.
std::string IntoRefusal(const std::string& typed, const FolderToMake& found) {
  const std::string into = "--into '" + TerminalName(typed) + "'";
  const std::string existing = "'" + TerminalName(WithoutClosingSeparators(found.existing)) + "'";
  switch (found.kind) {
    case FolderToMake::kExists:
    case FolderToMake::kMissing: return "";
    case FolderToMake::kNoFolder: return into + " is not a folder";
    case FolderToMake::kBelowFile: return into + " cannot be made: " + existing + " is not a folder";
    case FolderToMake::kUnwritable: return into + " cannot be made: " + existing + " may not be written";
    case FolderToMake::kDotted: return into + " cannot be made: it names '.' or '..' below a missing folder";
  }
  return into + " is not a folder";
}

// --into is the user's own folder: it may be reached through a link, but it must be one,
// or be one the batch can make (with its missing parents) in a folder the user may write.
std::optional<int> AcceptInto(Job& job) {
  if (job.args.into.empty()) return std::nullopt;
  std::string folder = FullNames({job.args.into}).front();
  if (!IsFolderSeparator(folder.back())) folder += kFolderSeparator;
  FolderToMake found = FindFolderToMake(folder);
  std::string refusal = IntoRefusal(job.args.into, found);
  if (!refusal.empty()) return Refuse(std::cerr, refusal, job.args.commandName);
  job.intoFolder = std::move(folder);
  if (found.kind == FolderToMake::kMissing) {
    job.intoExisting = std::move(found.existing);
    job.intoMissing = std::move(found.missing);
  }
  return std::nullopt;
}

ListSeparator ListOf(const Arguments& args) {
  return args.nullSeparated ? ListSeparator::Nul : ListSeparator::Line;
}

}  // namespace

std::optional<int> AcceptJob(int argc, const char* const* argv, Job& job, Output& output) {
  std::ostringstream help;  // --help and --version: standard output, checked like the rest
  auto status = ParseArguments(argc, argv, job.args, help, std::cerr);
  output.text = help.str();
  if (status) return status;
  Arguments& args = job.args;
  if (args.encoding.empty()) args.encoding = kAutoEncoding;  // the journal records what was used
  std::string refusal;
  job.platform = MakePlatform(args.encoding, refusal);
  if (!job.platform) return Refuse(std::cerr, refusal, args.commandName);
  if (auto status = AcceptFormat(job)) return status;
  if (auto status = AcceptTidyOptions(job)) return status;
  if (auto status = AcceptInto(job)) return status;
  std::string reason;
  std::vector<std::string> listed;
  if (!args.filesFrom.empty() && !ReadNameList(args.filesFrom, ListOf(args), listed, reason)) {
    return Refuse(std::cerr, "cannot read the list of files '" + args.filesFrom + "': " + reason,
                  args.commandName);
  }
  // A folder named on the command line stands for its files; a list's paths are taken as
  // they are, which spares a large list a look at every path before it is read.
  FolderReport folders;
  const FolderExpansion expansion{.recursive = args.recursive, .spcOnly = !args.allFiles, .naturalOrder = true};
  job.fullNames = ExpandFolders(FullNames(std::move(args.files)), expansion, folders);
  args.files = {};  // the names typed are no longer needed
  if (job.fullNames.empty()) {
    job.fullNames = FullNames(std::move(listed));
  } else {
    for (std::string& name : FullNames(std::move(listed))) job.fullNames.push_back(std::move(name));
  }
  job.inputFailed = ReportUnreadFolders(folders.errors, std::cerr);
  ReportFoldersLeftOut(folders, args.allFiles, std::cerr);
  return std::nullopt;
}

ProgressLine MakeProgress(const Job& job) {
  return ProgressLine(IsStandardErrorTerminal() ? stderr : nullptr,
                      static_cast<int>(job.fullNames.size()));
}

// The threads --jobs asks for, held to what the load takes.
int Workers(const Job& job) {
  return job.args.jobs > 0 ? std::min(job.args.jobs, kMaxLoadWorkers) : DefaultLoadWorkers();
}

LoadOptions MakeLoadOptions(const Job& job, ProgressLine& progress) {
  return {.workers = Workers(job), .progress = &progress};
}

}  // namespace quillory
