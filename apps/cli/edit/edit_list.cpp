/*
 * Writes a table of proposed file names as editable text and reads the edited text back as one
 * decision a row, plus a list of faults. On the way back the text is cut into lines, each line is
 * parsed and tied to its row by number, and its name is then judged against what that row held
 * before. Checks that need the whole list, for rows without a line and for names given twice, run
 * after the last line. A fault does not stop the reading, so one pass gathers them for all lines.
 * The same rows and the same folders setting must be passed to both directions, since the header
 * carries a hash of them.
 */
#include "apps/cli/edit/edit_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_map>

#include "system/file_identity.h"
#include "system/path.h"

namespace quillory {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSpcSuffix = ".spc";
// Nine digits stay below 2^32, so adding them up cannot overflow even a 32-bit size_t.
constexpr std::size_t kMostDigits = 9;  // more is no row's number
constexpr std::size_t kMissingRowsNamed = 10;

const char* const kHeader[] = {
    "# quillory edit: one line a file. Change the new name behind a line's number and tab;",
    "# keep the number, the tab and every line. Save and quit to rename; quit without saving",
    "# to rename nothing. Nothing is renamed unless every line can be taken.",
    "# - A name set back to the file's old name (shown behind \"# \"), or a line put behind a",
    "#   '#', leaves that file as it is.",
    "# - A line of '#' and a number is a file without a new name, its status in the name's",
    "#   place: write a name there and take the '#' away to give it one.",
    "# - Every name ends in .spc (added where missing).",
};
constexpr char kNoFolders[] = "# - A '/' in a name would take the file out of its folder.";
constexpr char kFolders[] = "# - A '/' in a name makes a folder (--folders).";
constexpr std::string_view kMarkLine = "# preview of ";

// A row's line: its number behind an optional '#', then a tab.
struct RowLine {
  bool isRow = false;
  bool commented = false;
  std::string_view digits;
  std::size_t number = 0;  // -1: more digits than any row's
  std::string_view name;
  bool hasOldName = false;
  std::string_view oldName;  // behind the second tab
};

// The views in the result point into `line`, so they last only as long as the text being read. For
// "#2", a tab, "* Status", a tab and "# elix.spc", it gives commented, number 2, name "* Status"
// and old name "# elix.spc".
RowLine ParseRowLine(std::string_view line) {
  RowLine row;
  std::size_t at = 0;
  row.commented = !line.empty() && line[0] == '#';
  if (row.commented) ++at;
  std::size_t digits = at;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  // `commented` is set by now though this is no row: the caller uses it to tell a header or folder
  // comment, which it passes over, from a stray line, which is a fault.
  if (digits == at || digits >= line.size() || line[digits] != '\t') return row;
  row.isRow = true;
  row.digits = line.substr(at, digits - at);
  if (digits - at > kMostDigits) {
    // The largest value is above any row count, so the caller's range check refuses it and quotes
    // `digits` instead of the number.
    row.number = static_cast<std::size_t>(-1);
  } else {
    for (std::size_t i = at; i < digits; ++i) row.number = row.number * 10 + static_cast<std::size_t>(line[i] - '0');
  }
  std::string_view rest = line.substr(digits + 1);
  std::size_t tab = rest.find('\t');
  // Without a second tab `tab` is npos, and substr then takes the whole rest as the name.
  row.name = rest.substr(0, tab);
  if (tab != std::string_view::npos) {
    row.hasOldName = true;
    row.oldName = rest.substr(tab + 1);
  }
  return row;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');  // appended to, not put behind a literal: GCC 12 warns of that falsely
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

std::string RowNamed(std::size_t number) { return "row " + std::to_string(number); }

// Whether the name, once it is a full name, stays below the file's folder; a fault's text
// when not.
std::string LeavingFault(std::string_view name, bool folders) {
  if (!folders) {
    if (HasFolderSeparator(name)) {
      return "a '/' would take the file out of its folder (--folders makes folders of it)";
    }
    return name == "." || name == ".." ? Quoted(name) + " is no name in the folder" : "";
  }
  bool lastIsDots = false;
  bool folderFault = false;
  std::size_t element = 0;
  // Counted beforehand so that the callback knows the last piece, the file's name, from the
  // folders before it: "a/b.spc" has one separator and so two elements.
  std::size_t elements = 1 + static_cast<std::size_t>(std::count_if(name.begin(), name.end(), IsFolderSeparator));
  EveryPathElement(name, [&](std::string_view piece) {
    bool last = ++element == elements;
    if (last) {
      lastIsDots = piece == "." || piece == "..";
      folderFault = folderFault || piece.empty();
    } else {
      folderFault = folderFault || IsDotsOrBlanks(piece) || IsBlank(piece);
    }
    return true;
  });
  if (folderFault) return "a folder of the name is empty, '.', '..' or blank";
  return lastIsDots ? Quoted(name) + " is no name in the folder" : "";
}

// The row's outcome from its line's name; a fault on the line when it cannot be taken.
void TakeName(std::string_view name, const ListedRow& row, std::size_t number, bool folders, EditedRow& edited,
              std::vector<ListFault>& faults) {
  auto fault = [&](const std::string& text) { faults.push_back({edited.line, text}); };
  // This is a status row whose '#' was taken away with the status text left standing. It must be
  // caught first, or the status itself would go on to be taken as a typed name.
  if (!row.named && name == row.name) {
    fault(Quoted(name) + " is the status of " + RowNamed(number) +
          ", not a name: write a name in its place, or put the '#' back");
    return;
  }
  if (IsBlank(name)) {
    fault("the name is empty");
    return;
  }
  // Tested before `nameable`, so a row that may not get a name can still be set back to its own.
  // Both forms count, because the shown one may have '?' where the file's own has control
  // characters.
  if (name == row.ownName || name == row.oldName) {
    edited.edit = RowEdit::Left;
    return;
  }
  if (!row.named && !row.nameable) {
    fault(RowNamed(number) + " cannot be given a name: " + row.name);
    return;
  }
  // Asked before the suffix is added: ".." would become "...spc" and no longer be seen as dots.
  if (std::string why = LeavingFault(name, folders); !why.empty()) {
    fault(why);
    return;
  }
  std::string named = WithSpcSuffix(std::string(name));
  // The edit stays Unchanged, its default, so a name that only lost its ".spc" is no rename.
  if (row.named && named == row.name) return;  // the preview's, perhaps without its ".spc"
  edited.edit = RowEdit::Renamed;
  edited.name = std::move(named);
}

// Every row has one line: the rows without one are named (the first few).
void FindMissingRows(const std::vector<EditedRow>& edited, const std::vector<ListedRow>& rows,
                     std::vector<ListFault>& faults) {
  // Lines are counted from 1, so 0 marks a row that no line has claimed. With 12 such rows, ten
  // are named and a last fault tells of 2 more.
  std::size_t missing = static_cast<std::size_t>(
      std::count_if(edited.begin(), edited.end(), [](const EditedRow& row) { return row.line == 0; }));
  if (missing == 0) return;
  faults.push_back({0, "the list holds " + std::to_string(rows.size() - missing) + " of its " +
                           std::to_string(rows.size()) +
                           " rows: every row keeps its line (a '#' in front of it leaves its file as it is)"});
  std::size_t named = 0;
  for (std::size_t i = 0; i < edited.size() && named < kMissingRowsNamed; ++i) {
    if (edited[i].line != 0) continue;
    ++named;
    faults.push_back({0, RowNamed(i + 1) + " (" + rows[i].oldName + ") has no line"});
  }
  if (missing > named) faults.push_back({0, "and " + std::to_string(missing - named) + " more rows have none"});
}

std::string FoldedCase(std::string text) {
  // tolower takes an int that must be an unsigned char's value, so bytes above 127 are cast first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A fault on each line after the first that gives a row a name another row of its folder
// has.
struct NamedLine {
  // The NUL keeps folder and name apart: without it "ab" with "c" and "a" with "bc" would make one
  // key.
  std::string key;  // the folder, a NUL, the name
  std::size_t nameAt;
  std::size_t line;
};

void FindSharedNames(const std::vector<NamedLine>& named, bool ignoreCase, std::vector<ListFault>& faults) {
  std::unordered_map<std::string, std::size_t> first;  // a name's first line
  for (const NamedLine& name : named) {
    // try_emplace leaves an entry that is already there, so `at` still holds the line that took
    // the name first, in the order of `named`. Only the lookup key is folded; the fault quotes the
    // name as it was given.
    auto [at, isNew] = first.try_emplace(ignoreCase ? FoldedCase(name.key) : name.key, name.line);
    if (isNew) continue;
    faults.push_back({name.line, "line " + std::to_string(at->second) + " gives the same name " +
                                     Quoted(std::string_view(name.key).substr(name.nameAt))});
  }
}

// The header's line that ties the list to the rows it was written for: their count and a
// hash of their files and names.
std::string PreviewMark(const std::vector<ListedRow>& rows, bool folders) {
  std::string keyed(folders ? "folders" : "");
  for (const ListedRow& row : rows) {
    // The NULs keep neighbouring texts from running together, and the flag tells a name from a
    // status of the same text. Row order counts too, as the numbers in the list depend on it.
    keyed.append(1, '\0').append(row.file).append(1, '\0').append(row.name).append(row.named ? "1" : "0");
  }
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(HeaderHash(keyed.data(), keyed.size())));
  return std::string(kMarkLine) + std::to_string(rows.size()) + " rows: " + hash;
}

// Line by line, without the line ends: LF, CRLF, or a CR alone (an old Mac editor's).
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
  std::size_t number = 0;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    onLine(++number, text.substr(0, end));
    if (end == std::string_view::npos) break;
    bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
}

}  // namespace

std::string WriteEditList(const std::vector<ListedRow>& rows, const ListStyle& style) {
  const char* end = style.crlf ? "\r\n" : "\n";
  std::string text = style.byteOrderMark ? std::string(kByteOrderMark) : "";
  for (const char* line : kHeader) text.append(line).append(end);
  text.append(style.folders ? kFolders : kNoFolders).append(end);
  text.append(PreviewMark(rows, style.folders)).append(end);
  const std::string* folder = nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ListedRow& row = rows[i];
    if (!row.folder.empty() && (folder == nullptr || *folder != row.folder)) {
      // The blank after '#' keeps a folder whose name starts with digits from being parsed as a
      // commented row.
      text.append(end).append("# ").append(row.folder).append(end);
    }
    folder = &row.folder;
    if (!row.named) text += '#';
    text.append(std::to_string(i + 1)).append("\t").append(row.name).append("\t# ").append(row.oldName).append(end);
  }
  return text;
}

std::string WithSpcSuffix(std::string name) {
  // The min keeps the start from going below zero for names shorter than the suffix. "Field 3"
  // becomes "Field 3.spc", while "A.SPC" stays as it is.
  std::string_view tail = std::string_view(name).substr(name.size() - std::min(name.size(), kSpcSuffix.size()));
  if (FoldedCase(std::string(tail)) != kSpcSuffix) name += kSpcSuffix;
  return name;
}

ReadBackList ReadEditList(std::string_view text, const std::vector<ListedRow>& rows, bool folders,
                          bool namesIgnoreCase) {
  ReadBackList list;
  list.rows.resize(rows.size());
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  ForEachLine(text, [&](std::size_t number, std::string_view line) {
    if (IsBlank(line)) return;
    auto fault = [&](const std::string& why) { list.faults.push_back({number, why}); };
    if (line.find('\0') != std::string_view::npos) {
      fault("the line holds a NUL byte, which would cut its name short");
      return;
    }
    if (line.substr(0, kMarkLine.size()) == kMarkLine && line != PreviewMark(rows, folders)) {
      fault("the list was written for another preview (other files, or the format or the options have changed): "
            "run the edit again");
      return;
    }
    RowLine row = ParseRowLine(line);
    if (!row.isRow) {
      if (!row.commented) fault("not a row's line, which begins with the row's number and a tab");
      return;
    }
    if (row.number == 0 || row.number > rows.size()) {
      fault("there is no row " + std::string(row.digits) + " (the list has rows 1 to " + std::to_string(rows.size()) + ")");
      return;
    }
    const ListedRow& listed = rows[row.number - 1];
    EditedRow& edited = list.rows[row.number - 1];
    if (edited.line != 0) {
      fault(RowNamed(row.number) + " is on line " + std::to_string(edited.line) + " already");
      return;
    }
    // Set before the checks below, so a row whose line has a fault is not reported as missing as
    // well.
    edited.line = number;
    // Catches a number changed by hand or a name moved to another row's line. A line cut off
    // before its second tab is accepted.
    if (row.hasOldName && row.oldName != "# " + listed.oldName) {
      fault(RowNamed(row.number) + " is the file " + Quoted(listed.oldName) +
            ": behind its name's tab stands '# ' and that name, or nothing");
      return;
    }
    if (row.commented) {
      // A status row behind its '#' stays Unchanged: it had no name to give up.
      if (listed.named) edited.edit = RowEdit::Left;
      return;
    }
    TakeName(row.name, listed, row.number, folders, edited, list.faults);
  });
  FindMissingRows(list.rows, rows, list.faults);
  std::vector<NamedLine> named;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EditedRow& edited = list.rows[i];
    // Only rows that will bear a new name can clash here, so rows left alone and status rows
    // without a typed name are passed over.
    if (edited.line == 0 || edited.edit == RowEdit::Left) continue;
    if (edited.edit == RowEdit::Unchanged && !rows[i].named) continue;
    const std::string& name = edited.edit == RowEdit::Renamed ? edited.name : rows[i].name;
    named.push_back({rows[i].folder + '\0' + name, rows[i].folder.size() + 1, edited.line});
  }
  FindSharedNames(named, namesIgnoreCase, list.faults);
  std::stable_sort(list.faults.begin(), list.faults.end(), [](const ListFault& a, const ListFault& b) {
    return (a.line == 0 ? static_cast<std::size_t>(-1) : a.line) < (b.line == 0 ? static_cast<std::size_t>(-1) : b.line);
  });
  return list;
}

}  // namespace quillory
