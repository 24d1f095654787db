#include "batch/clashes.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "batch/keys_met.h"
#include "core/name_limits.h"
#include "core/thread_team.h"
#include "core/status_texts.h"

namespace quillory {

namespace {

// Names compared as the system compares them: the folder by what it is, not by the path
// that was typed to it, then the name itself.
class Keys {
 public:
  explicit Keys(const ClashRules& rules) : rules_(rules) {}

  std::string operator()(const std::string& fullName) {
    std::string key;
    Into(fullName, key);
    return key;
  }

  // The same written into `key`, whose room is used again from name to name.
  void Into(const std::string& fullName, std::string& key) {
    // A new name holds no separator: the last one ends the folder.
    const size_t nameStart = fullName.find_last_of("/\\") + 1;
    const std::string_view folder(fullName.data(), nameStart);
    if (lastIdentity_ == nullptr || folder != lastFolder_) {  // one folder's rows mostly follow each other
      lastFolder_.assign(folder);
      auto known = identities_.find(lastFolder_);
      if (known == identities_.end()) {
        std::string identity = rules_.folderIdentity ? rules_.folderIdentity(lastFolder_) : lastFolder_;
        known = identities_.emplace(lastFolder_, std::move(identity)).first;
      }
      lastIdentity_ = &known->second;
    }
    key.assign(*lastIdentity_);
    key.append(fullName, nameStart);
    if (rules_.ignoreCase) {
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }

 private:
  const ClashRules& rules_;
  std::unordered_map<std::string, std::string> identities_;
  std::string lastFolder_;
  const std::string* lastIdentity_ = nullptr;
};

bool SameName(const std::string& a, const std::string& b, const ClashRules& rules) {
  if (!rules.ignoreCase) return a == b;
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsOwnName(const Row& row, const std::string& fullName, const ClashRules& rules) {
  return SameName(row.file, fullName, rules);
}

bool TakenOnDisk(const Row& row, const std::string& fullName, const ClashRules& rules) {
  return !IsOwnName(row, fullName, rules) && rules.isTaken(row.file, fullName);
}

// The new name with " (number)" in front of its ".spc".
std::string Numbered(const std::string& renamed, int number) {
  const size_t suffixLength = sizeof kNewNameSuffix - 1;
  return renamed.substr(0, renamed.size() - suffixLength) + " (" + std::to_string(number) + ")" +
         kNewNameSuffix;
}

void MarkTooLong(Row& row) {
  row.renamed = kStatusTooLong;
  row.named = false;
  row.newFile.clear();
  row.clash = Clash::kNone;
}

// The lowest free number for `row`. Each name's numbers are tried from where its last row's
// ended (`next`, by the key of the name wanted): the numbers below are taken for good, and
// rows of one name are numbered in time linear in their count, with no highest number.
void Number(Row& row, const ClashRules& rules, Keys& keys, NameCodec& codec,
            std::unordered_set<std::string>& wanted, std::unordered_map<std::string, int>& next) {
  const std::string folder = row.newFile.substr(0, row.newFile.size() - codec.ToFileSystem(row.renamed).size());
  int& first = next.try_emplace(keys(row.newFile), 2).first->second;
  for (int number = first;; ++number) {
    std::string renamed = Numbered(row.renamed, number);
    if (row.folderLength + renamed.size() >= static_cast<size_t>(kMaxPath)) {
      MarkTooLong(row);
      return;
    }
    std::string fullName = folder + codec.ToFileSystem(renamed);
    std::string key = keys(fullName);
    if (wanted.count(key) != 0 || TakenOnDisk(row, fullName, rules)) continue;
    wanted.insert(std::move(key));
    first = number + 1;
    row.renamed = renamed;
    row.newFile = fullName;
    row.suffixed = true;
    return;
  }
}

// For every named row, whether another row wants its key too. The keys' hashes are made side
// by side, each thread with keys of its own (they keep the folders seen); only the rows whose
// hashes meet have their keys made again and compared (no key is kept: a drop's rows would
// hold one each).
std::vector<char> WantedByOthers(const std::vector<Row>& rows, const ClashRules& rules) {
  std::vector<uint64_t> hashes(rows.size(), 0);
  std::vector<char> named(rows.size(), 0);
  {
    SharedTeam team(rules.workers, rows.size());
    std::vector<Keys> threadKeys(team->Size(), Keys(rules));
    std::vector<std::string> threadKey(team->Size());
    team->RunNumbered(rows.size(), [&](size_t i, size_t thread) {
      if (!rows[i].named) return;
      named[i] = 1;
      threadKeys[thread].Into(rows[i].newFile, threadKey[thread]);
      hashes[i] = std::hash<std::string>{}(threadKey[thread]);
    });
  }
  std::vector<char> met = KeysMet(hashes, named, rules.workers);
  std::vector<std::pair<std::string, size_t>> meeting;  // key, row
  Keys keys(rules);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (met[i]) meeting.emplace_back(keys(rows[i].newFile), i);
  }
  std::sort(meeting.begin(), meeting.end());
  std::vector<char> shared(rows.size(), 0);
  for (size_t k = 0; k < meeting.size();) {
    size_t end = k + 1;
    while (end < meeting.size() && meeting[end].first == meeting[k].first) ++end;
    for (size_t j = k; end - k > 1 && j < end; ++j) shared[meeting[j].second] = 1;
    k = end;
  }
  return shared;
}

}  // namespace

int MarkClashes(std::vector<Row>& rows, const ClashRules& rules) {
  std::vector<char> shared = WantedByOthers(rows, rules);
  // A look at the disk per name, each row's own: the looks are shared out among threads.
  ParallelFor(rows.size(), rules.workers, [&](size_t i) {
    Row& row = rows[i];
    if (!row.named) return;
    if (TakenOnDisk(row, row.newFile, rules)) {
      row.clash = Clash::kWithFile;
    } else if (shared[i] != 0) {
      row.clash = Clash::kWithRow;
    }
  });
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) {
    return row.named && row.clash != Clash::kNone;
  }));
}

std::vector<size_t> SuffixClashes(std::vector<Row>& rows, const ClashRules& rules, NameCodec& codec) {
  Keys keys(rules);
  std::unordered_set<std::string> wanted;  // every name a row wants, so none is given twice
  for (const Row& row : rows) {
    if (row.named) wanted.insert(keys(row.newFile));
  }
  std::unordered_set<std::string> kept;
  std::unordered_map<std::string, int> next;  // by the name wanted: the number to try first
  std::vector<size_t> changed;
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (row.clash == Clash::kNone) continue;
    // The first row that wants a name keeps it; a name a file bears is kept by none.
    if (row.clash == Clash::kWithRow && kept.insert(keys(row.newFile)).second) {
      row.clash = Clash::kNone;
      continue;
    }
    Number(row, rules, keys, codec, wanted, next);
    changed.push_back(i);
  }
  return changed;
}

}  // namespace quillory
