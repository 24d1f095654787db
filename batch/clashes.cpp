#include "batch/clashes.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

// Among rows whose keys' hashes are the same (`byKey` from `first` to `end`), those whose
// keys are the same too.
void MarkSameKeys(const std::vector<Row>& rows, const std::vector<std::pair<size_t, size_t>>& byKey, size_t first,
                  size_t end, Keys& keys, std::vector<char>& shared) {
  std::vector<std::pair<std::string, size_t>> run;  // key, row
  for (size_t k = first; k < end; ++k) run.emplace_back(keys(rows[byKey[k].second].newFile), byKey[k].second);
  std::sort(run.begin(), run.end());
  for (size_t k = 0; k < run.size();) {
    size_t same = k + 1;
    while (same < run.size() && run[same].first == run[k].first) ++same;
    for (size_t j = k; same - k > 1 && j < same; ++j) shared[run[j].second] = 1;
    k = same;
  }
}

// For every named row, whether another row wants its key too: the named rows sorted by
// their keys' hashes, so that equal keys lie together, and the keys of rows whose hashes
// meet made again and compared (keys are not kept: a drop's rows would hold one each). The
// hashes are made side by side, each thread with keys of its own (they keep the folders seen).
std::vector<char> WantedByOthers(const std::vector<Row>& rows, const ClashRules& rules) {
  std::vector<std::pair<size_t, size_t>> byKey;  // hash, row
  byKey.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].named) byKey.push_back({0, i});
  }
  SharedTeam team(rules.workers, byKey.size());
  {
    std::vector<Keys> threadKeys(team->Size(), Keys(rules));
    std::vector<std::string> threadKey(team->Size());
    team->RunNumbered(byKey.size(), [&](size_t k, size_t thread) {
      std::string& key = threadKey[thread];
      threadKeys[thread].Into(rows[byKey[k].second].newFile, key);
      byKey[k].first = std::hash<std::string>{}(key);
    });
  }
  // Dealt into buckets by the hashes' top bits, which keep equal keys together, and the
  // buckets sorted side by side.
  constexpr int kBucketBits = 8;
  constexpr size_t kBuckets = size_t(1) << kBucketBits;
  auto bucketOf = [](size_t hash) { return hash >> (sizeof(size_t) * 8 - kBucketBits); };
  std::vector<size_t> starts(kBuckets + 1, 0);
  for (const auto& item : byKey) ++starts[bucketOf(item.first) + 1];
  for (size_t b = 0; b < kBuckets; ++b) starts[b + 1] += starts[b];
  std::vector<std::pair<size_t, size_t>> dealt(byKey.size());
  {
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    for (const auto& item : byKey) dealt[next[bucketOf(item.first)]++] = item;
  }
  byKey = std::move(dealt);
  team->Run(kBuckets, [&](size_t b) { std::sort(byKey.begin() + starts[b], byKey.begin() + starts[b + 1]); });
  std::vector<char> shared(rows.size(), 0);
  Keys keys(rules);
  for (size_t k = 0; k < byKey.size();) {
    size_t end = k + 1;
    while (end < byKey.size() && byKey[end].first == byKey[k].first) ++end;
    if (end - k > 1) MarkSameKeys(rows, byKey, k, end, keys, shared);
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
