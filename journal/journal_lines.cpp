/*
 * Writes a batch's journal as lines of JSON and reads such lines back into a Batch. The functions
 * whose names end in Line build one line apiece; ParseJournal cuts the text at its line ends and
 * hands the first line to Reader::ReadHeader and later ones to Reader::ReadLine. The header has to
 * come first, because later lines are checked against the folders it names, and they point back to
 * earlier lines by number or path. A damaged later line is recorded and passed over, while a
 * damaged header ends the reading. ParseJournalEnds is a shortcut that looks at the header and the
 * last line alone.
 */
#include "journal/journal_lines.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "journal/json_text.h"
#include "system/path.h"
#include "system/platform.h"
#include "core/move_error_text.h"

namespace quillory {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Ordered JSON keeps its keys in the order they were added, so the key that tells a line's kind
// stays in front.
std::string Line(const OrderedJson& object) {
  std::string line;
  AppendJsonLine(object, line);
  return line;
}

// An absolute folder with its closing separator. It may walk "." and ".." as the names the
// batch was given do: a move between two names right inside it stays in it all the same.
bool IsPlainFolder(const std::string& folder) {
  // LiesRightIn compares a folder as a bare prefix and so relies on the closing separator. A zero
  // byte is refused because a system call taking a C string would end the name there.
  return IsAbsolutePath(folder) && IsFolderSeparator(folder.back()) && folder.find('\0') == std::string::npos;
}

// False for a missing key, a value that is no string, or a string that does not convert back to
// bytes; callers treat all three alike.
bool TextOf(const Json& object, const char* key, std::string& bytes) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() &&
         CodePointsAsBytes(it->get_ref<const std::string&>(), bytes);
}

// A name of the file system, held in UTF-8 (see NameText below).
bool NameOf(const Json& object, const char* key, std::string& name) {
  if (!TextOf(object, key, name)) return false;
  name = FileSystemNameFromUtf8(std::move(name));
  return true;
}

// The element of a list rather than the value of a key. The name is converted before it is tested,
// so the test sees the form the file system uses; `name` may be overwritten even when the answer
// is false.
bool FolderNameOf(const Json& folder, std::string& name) {
  if (!folder.is_string() || !CodePointsAsBytes(folder.get_ref<const std::string&>(), name)) return false;
  name = FileSystemNameFromUtf8(std::move(name));
  return IsPlainFolder(name);
}

// The parser marks whole numbers from 0 up to the limit of uint64_t as unsigned. So -1, 3.0 and
// 18446744073709551616, which is kept as a floating-point number, are all refused instead of being
// rounded or wrapped.
bool NumberOf(const Json& object, const char* key, uint64_t& value) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_unsigned()) return false;
  value = it->get<uint64_t>();
  return true;
}

bool FlagOf(const Json& object, const char* key, bool& value) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return false;
  value = it->get<bool>();
  return true;
}

// A made file's kind; a line written before kinds were told has none.
bool KindOf(const Json& object, MadeKind& kind) {
  auto it = object.find("kind");
  if (it == object.end()) return true;
  // A value that is not a string equals neither name, so it is refused like an unknown kind.
  if (*it == "member") kind = MadeKind::kMember;
  else if (*it == "playlist") kind = MadeKind::kPlaylist;
  else return false;
  return true;
}

// Reads the journal line by line; each Read... gives the reason a line is damaged, or "".
class Reader {
 public:
  explicit Reader(Batch& batch) : batch_(batch) {}

  // The version is settled before anything else, since the other fields are judged by this
  // version's rules. A refusal may leave the header half filled, so its contents count only when
  // the reason comes back empty.
  std::string ReadHeader(const Json& object) {
    uint64_t version = 0;
    if (!NumberOf(object, "version", version)) return "not the header of a journal";
    if (version != kJournalVersion) return "unknown journal version " + std::to_string(version);
    BatchHeader& header = batch_.header;
    header.version = kJournalVersion;
    auto folders = object.find("folders");
    if (!TextOf(object, "time", header.time) || !NameOf(object, "folder", header.folder) ||
        !TextOf(object, "format", header.format) || !TextOf(object, "encoding", header.encoding) ||
        !NumberOf(object, "count", header.count) || folders == object.end() ||
        !folders->is_array()) {
      return "the header lacks a field";
    }
    // The folders have to be stored before ReadRealFolders runs, which compares its list with
    // their number.
    if (!ReadFolders(*folders, header.folders)) return "the header names a folder that is not absolute";
    auto bases = object.find("bases");  // only a batch made with --folders has them
    if (bases != object.end() && (!bases->is_array() || !ReadFolders(*bases, header.bases))) {
      return "the header names a folder that is not absolute";
    }
    std::string realFolders = ReadRealFolders(object, header);
    return realFolders.empty() ? ReadTidyOptions(object, header) : realFolders;
  }

  // Absent in older journals, and where no folder was named through a symbolic link.
  static std::string ReadRealFolders(const Json& object, BatchHeader& header) {
    auto real = object.find("realFolders");
    if (real == object.end()) return "";
    // The two lists are paired by position: with folders A and B, the second real folder belongs
    // to B. A list of another length would pair them wrongly, so it damages the header.
    if (!real->is_array() || real->size() != header.folders.size()) {
      return "the header's real folders do not match its folders";
    }
    for (const Json& folder : *real) {
      std::string bytes;
      if (!FolderNameOf(folder, bytes)) return "the header names a folder that is not absolute";
      header.realFolders.push_back(std::move(bytes));
    }
    return "";
  }

  // Each absent in a journal older than them; present, each must be what it says.
  static std::string ReadTidyOptions(const Json& object, BatchHeader& header) {
    constexpr char kDamaged[] = "the header's tidy options are damaged";
    // FlagOf answers false both for a missing key and for a wrong type. Asking for the key first
    // keeps the default for an older journal and still refuses a "trim" that is, say, a number.
    if (object.contains("trim") && !FlagOf(object, "trim", header.trim)) return kDamaged;
    if (object.contains("pad") && !NumberOf(object, "pad", header.pad)) return kDamaged;
    if (object.contains("case") && !TextOf(object, "case", header.textCase)) return kDamaged;
    auto replace = object.find("replace");
    if (replace == object.end()) return "";
    if (!replace->is_array()) return kDamaged;
    // Each replacement is an array of exactly two strings, such as ["_"," "] for an underscore
    // turned into a space. Their order in the list is kept.
    for (const Json& pair : *replace) {
      std::string from, to;
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string() ||
          !CodePointsAsBytes(pair[0].get_ref<const std::string&>(), from) ||
          !CodePointsAsBytes(pair[1].get_ref<const std::string&>(), to)) {
        return kDamaged;
      }
      header.replacements.emplace_back(std::move(from), std::move(to));
    }
    return "";
  }

  // Folders before the first bad one stay in `into`; the callers then refuse the whole header, so
  // the partial list is not used.
  static bool ReadFolders(const Json& list, std::vector<std::string>& into) {
    for (const Json& folder : list) {
      std::string bytes;
      if (!FolderNameOf(folder, bytes)) return false;
      into.push_back(std::move(bytes));
    }
    return true;
  }

  // A line's kind is told by the key it holds, and the first match wins. The tests are for whole
  // keys, so "undone" is not taken for "undo", and an undo's last line, {"undo":"end"}, goes to
  // ReadUndo because "end" is its value and not a key.
  std::string ReadLine(const Json& object) {
    if (object.contains("intent")) return ReadIntent(object);
    if (object.contains("outcome")) return ReadOutcome(object);
    if (object.contains("undone")) return ReadUndone(object);
    if (object.contains("undo")) return ReadUndo(object);
    if (object.contains("folder")) return ReadFolder(object);
    if (object.contains("folderExisted")) return ReadFolderExisted(object);
    if (object.contains("folderRemoved")) return ReadFolderRemoved(object);
    if (object.contains("madeFile")) return ReadMadeFile(object);
    if (object.contains("madeFileRemoved")) return ReadMadeFileRemoved(object);
    if (object.contains("madeFileDone")) return ReadMadeFileDone(object);
    if (object.contains("rewrittenFile")) return ReadRewrittenFile(object);
    if (object.contains("rewrittenFileRestored")) return ReadRewrittenFileRestored(object);
    if (object.contains("end")) return ReadEnd(object);
    return "a line of no known kind";
  }

  // Lines cut short that an undo has closed since, and taken into account.
  bool Accounted(int line) const {
    return std::find(accountedCuts_.begin(), accountedCuts_.end(), static_cast<uint64_t>(line)) != accountedCuts_.end();
  }

 private:
  std::string ReadIntent(const Json& object) {
    JournalMove move;
    if (!NumberOf(object, "intent", move.number) || !NameOf(object, "from", move.from) ||
        !NameOf(object, "to", move.to)) {
      return "an intent lacks a field";
    }
    // Outcomes find their move by this number, so a repeated number would leave it unclear which
    // move they speak of.
    if (index_.count(move.number) != 0) return "a second intent numbered " + std::to_string(move.number);
    // A move must start right in a folder of the batch. It may end in that same folder or anywhere
    // below a base. With folders /music/ and /more/ and no bases, /music/a.spc to /music/b.spc
    // passes, but /music/a.spc to /more/a.spc is refused although both folders belong to the
    // batch.
    bool sameFolder = InBatchFolders(move.to) && FolderOf(move.from) == FolderOf(move.to);
    if (!InBatchFolders(move.from) || !(sameFolder || BelowBatchBases(move.to))) {
      return "an intent names a path outside the batch's folders";
    }
    FileIdentity& identity = move.identity;
    // The identity is known only when all four numbers are there; a missing one makes the whole
    // identity unknown but does not damage the intent. The chain stops at the first missing
    // number, so fields of an unknown identity may be partly filled and must not be used.
    identity.known = NumberOf(object, "device", identity.device) &&
                     NumberOf(object, "inode", identity.inode) && NumberOf(object, "size", identity.size) &&
                     NumberOf(object, "modified", identity.modified);
    identity.headerKnown = identity.known && NumberOf(object, "header", identity.header);
    if (object.contains("companion") && !FlagOf(object, "companion", move.companion)) return "an intent is damaged";
    // The index is taken before the push, so it is the place the new move is about to get.
    index_[move.number] = batch_.moves.size();
    batch_.moves.push_back(std::move(move));
    return "";
  }

  std::string ReadOutcome(const Json& object) {
    JournalMove* move = MoveOf(object, "outcome");
    bool moved = false;
    if (move == nullptr || !FlagOf(object, "moved", moved)) return "an outcome of no intent";
    // The first outcome stands; a second one is reported and changes nothing.
    if (move->outcome != JournalMove::kUnknown) return "a second outcome of one intent";
    move->outcome = moved ? JournalMove::kMoved : JournalMove::kNotMoved;
    return "";
  }

  std::string ReadUndone(const Json& object) {
    JournalMove* move = MoveOf(object, "undone");
    bool moved = false;
    if (move == nullptr || !FlagOf(object, "moved", moved)) return "an undo of no intent";
    // Unlike an outcome, this may be told again: a later undo can bring back a file that an
    // earlier one had to leave, and the last line counts.
    move->undo = moved ? JournalMove::kRestored : JournalMove::kLeft;
    return "";
  }

  std::string ReadUndo(const Json& object) {
    std::string stage;
    if (!TextOf(object, "undo", stage)) return "an undo line lacks its stage";
    if (stage == "begin") {
      batch_.undoBegun = true;
      uint64_t cut = 0;
      // The number of the line that this undo found cut short and closed. It is remembered until
      // ParseJournal has read every line and can drop the damage recorded for it.
      if (NumberOf(object, "cut", cut)) accountedCuts_.push_back(cut);
    } else if (stage == "end") {
      // An end with no beginning before it does not count as a finished undo. The summary on this
      // line is not read here; ParseJournalEnds reads it.
      batch_.undoFinished = batch_.undoBegun;
    } else {
      return "an undo line of no known stage";
    }
    return "";
  }

  // A folder lies below one of the batch's: a journal that names another is not followed.
  std::string ReadFolder(const Json& object) {
    MadeFolder folder;
    // The separator is required but taken off for the check, so /music/A/ is tested as /music/A.
    // The test for an empty path has to come before back() and the subtraction.
    if (!NameOf(object, "folder", folder.path) || folder.path.empty() || !IsFolderSeparator(folder.path.back()) ||
        !BelowBatchBases(folder.path.substr(0, folder.path.size() - 1))) {
      return "a folder line names a path outside the batch's folders";
    }
    // The folder counts as made from here on, because its line is on disk before the making. Only
    // a later "folderExisted" line takes that back.
    batch_.folders.push_back(std::move(folder));
    return "";
  }

  std::string ReadFolderExisted(const Json& object) {
    MadeFolder* folder = MadeFolderOf(object, "folderExisted");
    if (folder == nullptr) return "a folder line of no folder made";
    folder->made = false;
    return "";
  }

  std::string ReadFolderRemoved(const Json& object) {
    MadeFolder* folder = MadeFolderOf(object, "folderRemoved");
    bool removed = false;
    if (folder == nullptr || !FlagOf(object, "removed", removed)) return "a folder line of no folder made";
    folder->undo = removed ? MadeFolder::kRemoved : MadeFolder::kKept;
    return "";
  }

  // A made file lies in a folder of the batch or below one where new names began.
  std::string ReadMadeFile(const Json& object) {
    MadeFileEntry file;
    if (!NameOf(object, "madeFile", file.path) || !NumberOf(object, "size", file.size) ||
        !NumberOf(object, "hash", file.hash)) {
      return "a made file's line lacks a field";
    }
    // Without a "kind" key the entry keeps kUntold and is accepted.
    if (!KindOf(object, file.kind)) return "a made file's line tells no kind known here";
    if (!InOrBelowBatch(file.path)) return "a made file's line names a path outside the batch's folders";
    batch_.madeFiles.push_back(std::move(file));
    return "";
  }

  std::string ReadMadeFileDone(const Json& object) {
    std::string path;
    bool made = false;
    if (!TextOf(object, "madeFileDone", path) || !FlagOf(object, "made", made)) return "a made file's line lacks a field";
    for (auto file = batch_.madeFiles.rbegin(); file != batch_.madeFiles.rend(); ++file) {
      if (file->path != path) continue;
      file->made = made;
      return "";
    }
    return "a made file's line of no file made";
  }

  std::string ReadMadeFileRemoved(const Json& object) {
    return ReadUndoOf(object, "madeFileRemoved", "removed", batch_.madeFiles, MadeFileEntry::kRemoved,
                      MadeFileEntry::kKept, "a made file's line");
  }

  // An undo's line of a file the batch made or rewrote: what became of the last of that name.
  template <typename Entry, typename Undo>
  std::string ReadUndoOf(const Json& object, const char* key, const char* flag, std::vector<Entry>& entries,
                         Undo done, Undo kept, const std::string& what) {
    std::string path;
    bool yes = false;
    // `what` opens both messages, giving for example "a made file's line lacks a field". The
    // search runs from the end, so when one path was written down twice the line applies to the
    // latest entry.
    if (!NameOf(object, key, path) || !FlagOf(object, flag, yes)) return what + " lacks a field";
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->path != path) continue;
      entry->undo = yes ? done : kept;
      return "";
    }
    return what + " of no file of the batch";
  }

  std::string ReadRewrittenFile(const Json& object) {
    RewrittenFileEntry file;
    // The old content is read with TextOf and not NameOf: it is the file's bytes, and converting
    // them as if they were a name could change what an undo writes back.
    if (!NameOf(object, "rewrittenFile", file.path) || !TextOf(object, "old", file.old) ||
        !NumberOf(object, "modified", file.modified) || !NumberOf(object, "size", file.size) ||
        !NumberOf(object, "hash", file.hash)) {
      return "a rewritten file's line lacks a field";
    }
    if (!InOrBelowBatch(file.path)) return "a rewritten file's line names a path outside the batch's folders";
    batch_.rewrittenFiles.push_back(std::move(file));
    return "";
  }

  std::string ReadRewrittenFileRestored(const Json& object) {
    return ReadUndoOf(object, "rewrittenFileRestored", "restored", batch_.rewrittenFiles,
                      RewrittenFileEntry::kRestored, RewrittenFileEntry::kKept, "a rewritten file's line");
  }

  // A file right in a folder of the batch, or below one where new names began.
  bool InOrBelowBatch(const std::string& path) const {
    // InBatchFolders already demands a plain name after the folder. The way through the bases does
    // not ask for one itself, so the last part of the path is tested here.
    return InBatchFolders(path) || (BelowBatchBases(path) && IsPlainFileName(LastNameOf(path)));
  }

  static std::string_view LastNameOf(const std::string& path) {
    // The view points into `path` and is valid only as long as that string is.
    return std::string_view(path).substr(FolderOf(path).size());
  }

  // Returns the latest folder line with this exact path, or null when the name is damaged or
  // unknown. The pointer leads into the vector, so it must be used before another folder is added.
  MadeFolder* MadeFolderOf(const Json& object, const char* key) {
    std::string path;
    if (!NameOf(object, key, path)) return nullptr;
    for (auto folder = batch_.folders.rbegin(); folder != batch_.folders.rend(); ++folder) {
      if (folder->path == path) return &*folder;
    }
    return nullptr;
  }

  // Below a folder where --folders began new names.
  bool BelowBatchBases(const std::string& path) const {
    const std::vector<std::string>& folders = batch_.header.bases;
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return LiesBelow(path, folder); });
  }

  std::string ReadEnd(const Json& object) {
    std::string time;
    // The time is checked but not kept, and the summary numbers are left alone: a full reading has
    // the moves themselves.
    if (!TextOf(object, "end", time)) return "the end of the batch lacks its time";
    return "";
  }

  // Null stands both for a line without a proper number and for a number no accepted intent had.
  // An intent refused as damaged is never indexed, so its outcome is then reported too. The
  // pointer holds until the next move is added.
  JournalMove* MoveOf(const Json& object, const char* key) {
    uint64_t number = 0;
    if (!NumberOf(object, key, number)) return nullptr;
    auto it = index_.find(number);
    return it == index_.end() ? nullptr : &batch_.moves[it->second];
  }

  bool InBatchFolders(const std::string& path) const {
    const std::vector<std::string>& folders = batch_.header.folders;
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return LiesRightIn(path, folder); });
  }

  // Filled in place and not owned; it must outlive the reader.
  Batch& batch_;
  // From a move's number to its place in batch_.moves. Places are kept instead of pointers because
  // the vector may move its elements as it grows.
  std::unordered_map<uint64_t, size_t> index_;
  std::vector<uint64_t> accountedCuts_;
};

// A summary's numbers, as the end of a batch and the end of an undo write them.
void AddSummary(const BatchSummary& summary, OrderedJson& object) {
  object["moved"] = summary.moved;
  object["untold"] = summary.untold;
  object["restored"] = summary.restored;
  // Zero is left out, and SummaryOf reads the missing key as zero again.
  if (summary.made > 0) object["made"] = summary.made;
  if (summary.unpacked > 0) object["unpacked"] = summary.unpacked;
}

bool SummaryOf(const Json& object, BatchSummary& summary) {
  // Cleared first because either key may be missing. Unpacked files are a part of the made ones,
  // so "unpacked":3 beside "made":2, or with no "made" at all, is refused.
  summary.made = summary.unpacked = 0;
  if (object.contains("made") && !NumberOf(object, "made", summary.made)) return false;
  if (object.contains("unpacked") && (!NumberOf(object, "unpacked", summary.unpacked) || summary.unpacked > summary.made)) {
    return false;
  }
  return NumberOf(object, "moved", summary.moved) && NumberOf(object, "untold", summary.untold) &&
         NumberOf(object, "restored", summary.restored);
}

void AppendNumber(uint64_t number, std::string& out) {
  // The largest uint64_t has 20 digits, so 24 places always suffice and the conversion's error
  // need not be checked.
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// A name of the file system as the journal holds it: UTF-8 on every system, whatever the
// writer's code page, so that a journal of the Windows dialog (names in its ANSI code page)
// reads back exactly in the command line (names in UTF-8).
std::string NameText(const std::string& name) {
  std::string converted;
  return BytesAsCodePoints(FileSystemNameAsUtf8(name, converted));
}

void AppendName(const std::string& name, std::string& line) {
  std::string converted;
  AppendJsonString(FileSystemNameAsUtf8(name, converted), line);
}

}  // namespace

// What is written here must satisfy ReadHeader: the folders have to be absolute and end with their
// separator, or the journal cannot be read back at all.
std::string HeaderLine(const BatchHeader& header) {
  OrderedJson folders = OrderedJson::array();
  for (const std::string& folder : header.folders) folders.push_back(NameText(folder));
  OrderedJson replace = OrderedJson::array();
  for (const auto& [from, to] : header.replacements) {
    replace.push_back({BytesAsCodePoints(from), BytesAsCodePoints(to)});
  }
  OrderedJson line = {{"version", header.version},
                      {"time", header.time},
                      {"folder", NameText(header.folder)},
                      {"folders", std::move(folders)}};
  // Left out when empty, because a list present but shorter than `folders` would be taken as
  // damage.
  if (!header.realFolders.empty()) {
    OrderedJson real = OrderedJson::array();
    for (const std::string& folder : header.realFolders) real.push_back(NameText(folder));
    line["realFolders"] = std::move(real);
  }
  line["format"] = BytesAsCodePoints(header.format);
  line["encoding"] = BytesAsCodePoints(header.encoding);
  line["count"] = header.count;
  line["trim"] = header.trim;
  line["pad"] = header.pad;
  line["case"] = header.textCase;
  line["replace"] = std::move(replace);
  // Without bases the key is missing, and a reader then accepts only moves that stay within their
  // folder.
  if (!header.bases.empty()) {
    OrderedJson bases = OrderedJson::array();
    for (const std::string& folder : header.bases) bases.push_back(NameText(folder));
    line["bases"] = std::move(bases);
  }
  return Line(line);
}

// Intents and outcomes are written by hand: a batch writes two lines a file.
std::string IntentLine(uint64_t number, const std::string& from, const std::string& to,
                       const FileIdentity& identity, bool companion) {
  std::string line;
  // Room for the fixed text and for names that grow when escaped; a guess that saves
  // reallocations, not a limit.
  line.reserve(64 + 2 * (from.size() + to.size()));
  line += "{\"intent\":";
  AppendNumber(number, line);
  line += ",\"from\":";
  AppendName(from, line);
  line += ",\"to\":";
  AppendName(to, line);
  // All four numbers are written or none, matching ReadIntent, which needs them together. The
  // header's number comes only along with them. With neither identity nor companion a line reads
  // {"intent":3,"from":"/music/a.spc","to":"/music/b.spc"}.
  if (identity.known) {
    const std::pair<const char*, uint64_t> fields[] = {{",\"device\":", identity.device},
                                                       {",\"inode\":", identity.inode},
                                                       {",\"size\":", identity.size},
                                                       {",\"modified\":", identity.modified}};
    for (const auto& [key, value] : fields) {
      line += key;
      AppendNumber(value, line);
    }
    if (identity.headerKnown) {
      line += ",\"header\":";
      AppendNumber(identity.header, line);
    }
  }
  if (companion) line += ",\"companion\":true";
  // The line end marks the write as complete; ParseJournal takes a last line without it as cut
  // short.
  line += "}\n";
  return line;
}

// Gives {"outcome":3,"moved":true} on success. A failure adds the error's text, which is for
// people: ReadOutcome looks at "moved" alone.
std::string OutcomeLine(uint64_t number, MoveError error) {
  std::string line = "{\"outcome\":" + std::to_string(number);
  if (error == MoveOk) return line + ",\"moved\":true}\n";
  line += ",\"moved\":false,\"error\":";
  AppendJsonString(MoveErrorText(error), line);
  return line + "}\n";
}

std::string EndLine(const std::string& time, const BatchSummary& summary) {
  OrderedJson object = {{"end", time}};
  AddSummary(summary, object);
  return Line(object);
}

std::string UndoBeginLine(const std::string& time, int cutLine) {
  OrderedJson object = {{"undo", "begin"}, {"time", time}};
  if (cutLine > 0) object["cut"] = cutLine;
  return Line(object);
}

std::string UndoneLine(uint64_t number, bool moved, const char* error) {
  OrderedJson object = {{"undone", number}, {"moved", moved}};
  // `error` is used only for a move not taken back, and must then point to text.
  if (!moved) object["error"] = error;
  return Line(object);
}

std::string UndoEndLine(const std::string& time, const BatchSummary& summary) {
  OrderedJson object = {{"undo", "end"}, {"time", time}};
  AddSummary(summary, object);
  return Line(object);
}

// The folder has to carry its closing separator, since ReadFolder refuses a path without one.
std::string FolderLine(const std::string& folder) { return Line({{"folder", NameText(folder)}}); }

std::string FolderExistedLine(const std::string& folder) {
  return Line({{"folderExisted", NameText(folder)}});
}

std::string FolderRemovedLine(const std::string& folder, bool removed) {
  return Line({{"folderRemoved", NameText(folder)}, {"removed", removed}});
}

std::string MadeFileLine(const std::string& file, uint64_t size, uint64_t hash, MadeKind kind) {
  OrderedJson object = {{"madeFile", NameText(file)}, {"size", size}, {"hash", hash}};
  // An untold kind is left out instead of named, as KindOf would refuse any third word.
  if (kind != MadeKind::kUntold) object["kind"] = kind == MadeKind::kMember ? "member" : "playlist";
  return Line(object);
}

std::string MadeFileDoneLine(const std::string& file, bool made) {
  return Line({{"madeFileDone", BytesAsCodePoints(file)}, {"made", made}});
}

std::string MadeFileRemovedLine(const std::string& file, bool removed) {
  return Line({{"madeFileRemoved", NameText(file)}, {"removed", removed}});
}

std::string RewrittenFileLine(const std::string& file, const std::string& old, uint64_t modified, uint64_t size,
                              uint64_t hash) {
  return Line({{"rewrittenFile", NameText(file)},
               {"old", BytesAsCodePoints(old)},
               {"modified", modified},
               {"size", size},
               {"hash", hash}});
}

std::string RewrittenFileRestoredLine(const std::string& file, bool restored) {
  return Line({{"rewrittenFileRestored", NameText(file)}, {"restored", restored}});
}

size_t FolderLengthOf(std::string_view path) {
  // Searching backwards, the distance left to the front counts the separator too. For
  // "/music/a.spc" it is 7, the length of "/music/"; with no separator the search ends at the
  // front and gives 0.
  auto last = std::find_if(path.rbegin(), path.rend(), IsFolderSeparator);
  return static_cast<size_t>(path.rend() - last);
}

std::string FolderOf(const std::string& path) { return path.substr(0, FolderLengthOf(path)); }

bool LiesRightIn(const std::string& path, const std::string& folder) {
  // A comparison of text, with no look at the disk. "/music/" is a prefix of "/music/a.spc" and
  // leaves "a.spc" to be a plain name. Were the folder given as "/music", "/musicb" would pass as
  // a file "b" inside it. The folder itself is not inside itself, hence the strict size test.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         IsPlainFileName(std::string_view(path).substr(folder.size()));
}

// Lines are numbered from 1, damaged ones included, so that the numbers in damages, cutLine and an
// undo's "cut" all mean the same line.
Batch ParseJournal(const std::string& bytes) {
  Batch batch;
  batch.endsWithNewline = bytes.empty() || bytes.back() == '\n';
  Reader reader(batch);
  int number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    ++number;
    if (end == std::string::npos) {
      // The last write never ended: its line tells nothing. A header cut short means no
      // move was tried, as none is tried before the header and its intent are on disk.
      batch.damages.push_back({number, "the line is cut short"});
      batch.cutLine = number;
      batch.started = number > 1;
      break;
    }
    // The last argument turns exceptions off: text that is no JSON gives a discarded value, which
    // is not an object and so becomes a damage.
    Json object = Json::parse(bytes.begin() + start, bytes.begin() + end, nullptr, false);
    start = end + 1;
    std::string reason = !object.is_object() ? "not a line of JSON"
                         : number == 1       ? reader.ReadHeader(object)
                                             : reader.ReadLine(object);
    if (!reason.empty()) batch.damages.push_back({number, reason});
    // Without a header there are no folders to check later lines against, so none is read and
    // `readable` stays false.
    if (number == 1 && !reason.empty()) return batch;
    batch.readable = true;
  }
  // An empty journal has no lines and counts as not started. Where a line was cut short, `started`
  // was already decided in the loop.
  if (batch.cutLine == 0) batch.started = number > 0;
  // A line cut short that an undo has closed and accounted for was told once, by that undo.
  std::erase_if(batch.damages, [&](const JournalDamage& damage) { return reader.Accounted(damage.line); });
  return batch;
}

// Resets `batch` and may leave it partly filled when the answer is false, so it is to be used only
// on true. The lines between header and summary are not looked at, and damages among them are not
// reported.
bool ParseJournalEnds(const std::string& head, const std::string& tail, Batch& batch) {
  batch = Batch();
  size_t headEnd = head.find('\n');
  if (headEnd == std::string::npos || tail.empty() || tail.back() != '\n') return false;
  // The search starts one place before the closing line end, so it finds the end of the line
  // before. The last line begins right after that, which proves it is whole and not the remainder
  // of a longer one.
  size_t lastStart = tail.rfind('\n', tail.size() - 2);
  if (lastStart == std::string::npos) return false;  // the last line is longer than the tail
  Json header = Json::parse(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(headEnd), nullptr, false);
  Json last = Json::parse(tail.begin() + static_cast<std::ptrdiff_t>(lastStart + 1), tail.end() - 1, nullptr, false);
  Reader reader(batch);
  if (!header.is_object() || !last.is_object() || !reader.ReadHeader(header).empty()) return false;
  std::string stage;
  // The end of the batch as last line means no undo has written anything since. An undo's end
  // carries its own summary, with the restored files counted. With any other last line something
  // is unfinished and the moves are needed.
  if (last.contains("end")) {
    if (!SummaryOf(last, batch.summary)) return false;
  } else if (TextOf(last, "undo", stage) && stage == "end") {
    if (!SummaryOf(last, batch.summary)) return false;
    batch.undoBegun = batch.undoFinished = true;
  } else {
    return false;
  }
  batch.readable = batch.started = batch.summarized = true;
  return true;
}

bool HasDamageBeyondCut(const Batch& batch) {
  // With no line cut short cutLine is 0, which no line has as its number, so every damage counts.
  return std::any_of(batch.damages.begin(), batch.damages.end(),
                     [&](const JournalDamage& damage) { return damage.line != batch.cutLine; });
}

}  // namespace quillory
