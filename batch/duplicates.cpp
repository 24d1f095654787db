#include "batch/duplicates.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "batch/keys_met.h"
#include "core/thread_team.h"
#include "system/file_contents.h"

namespace quillory {

namespace {

// The name of the file at an index: the rows' own, not copies of them.
using FileOf = std::function<const std::string&(size_t)>;

void MarkDuplicate(Row& row, const std::string& of) {
  row.duplicateOf = of;
  row.named = false;
  row.clash = Clash::kNone;
}

// The indexes of `members` (files of one size) grouped by hash, each group in order.
std::vector<std::vector<size_t>> ByHash(const std::vector<size_t>& members, const std::vector<uint64_t>& hashes,
                                        const std::vector<char>& hashed) {
  std::unordered_map<uint64_t, size_t> groupOf;
  std::vector<std::vector<size_t>> groups;
  for (size_t member : members) {
    if (!hashed[member]) continue;
    auto [group, isNew] = groupOf.try_emplace(hashes[member], groups.size());
    if (isNew) groups.emplace_back();
    groups[group->second].push_back(member);
  }
  return groups;
}

// Whether the load told `file`'s size and head: it is then not opened for them.
bool Known(const std::vector<const FileIdentity*>& read, size_t file) {
  return file < read.size() && read[file] != nullptr && read[file]->known && read[file]->headerKnown;
}

// Of `shared` (files whose size another shares), those whose head another of the same size
// shares too: only they are hashed whole. Copies have the same head.
std::vector<size_t> SharingHeads(const std::vector<size_t>& shared, const std::vector<int64_t>& sizes,
                                 const FileOf& files, const std::vector<const FileIdentity*>& read,
                                 const ContentRules& rules) {
  std::vector<uint64_t> heads(shared.size(), 0);
  std::vector<char> headed(shared.size(), 0);
  ParallelFor(shared.size(), rules.workers, [&](size_t k) {
    const size_t file = shared[k];
    if (Known(read, file)) heads[k] = read[file]->header;
    headed[k] = Known(read, file) || rules.headHashOf(files(file), heads[k]);
  });
  // Size and head in one key: keys that meet by chance only cost a hash, never a match.
  ParallelFor(shared.size(), rules.workers,
              [&](size_t k) { heads[k] ^= static_cast<uint64_t>(sizes[shared[k]]) * 0x9E3779B97F4A7C15u; });
  std::vector<char> met = KeysMet(heads, headed, rules.workers);
  std::vector<size_t> sharing;
  for (size_t k = 0; k < shared.size(); ++k) {
    if (met[k]) sharing.push_back(shared[k]);
  }
  return sharing;
}

// Within one group of equal hashes: each file is compared byte for byte with the kept
// files found so far, the one `keeps` marks first.
void SettleGroup(std::vector<size_t> group, const FileOf& files, const std::vector<char>& keeps,
                 const ContentRules& rules, std::vector<std::ptrdiff_t>& repeats) {
  std::stable_partition(group.begin(), group.end(), [&](size_t file) { return keeps[file] != 0; });
  std::vector<size_t> kept;
  for (size_t file : group) {
    auto same = std::find_if(kept.begin(), kept.end(),
                             [&](size_t other) { return rules.sameBytes(files(other), files(file)); });
    if (same == kept.end()) {
      kept.push_back(file);
    } else {
      repeats[file] = static_cast<std::ptrdiff_t>(*same);
    }
  }
}

// A set's member is known by the size and hash its set's reading gave (its bytes are in the
// archive, not a file of their own); the making holds every member to them.
bool SameMemberBytes(const Row& member, const std::string& file, const ContentRules& rules) {
  uint64_t hash = 0;
  return rules.sizeOf(file) == member.set->memberSize && rules.hashOf(file, hash) && hash == member.set->memberHash;
}

// Members of sets repeating an earlier member's size and hash: duplicates of it.
int MarkDuplicateMembers(std::vector<Row>& rows) {
  std::vector<size_t> firsts;
  int marked = 0;
  for (Row& row : rows) {
    if (!row.named || !row.fromSet) continue;
    auto first = std::find_if(firsts.begin(), firsts.end(), [&](size_t k) {
      return rows[k].set->memberSize == row.set->memberSize && rows[k].set->memberHash == row.set->memberHash;
    });
    if (first == firsts.end()) {
      firsts.push_back(static_cast<size_t>(&row - rows.data()));
      continue;
    }
    MarkDuplicate(row, rows[*first].file + "/" + rows[*first].set->member);
    ++marked;
  }
  return marked;
}

std::vector<std::ptrdiff_t> SameContentsOf(size_t count, const FileOf& files, const std::vector<char>& keeps,
                                           const ContentRules& rules, const std::vector<const FileIdentity*>& read) {
  std::vector<std::ptrdiff_t> repeats(count, -1);
  std::vector<int64_t> sizes(count, -1);
  ParallelFor(count, rules.workers, [&](size_t i) {
    sizes[i] = Known(read, i) ? static_cast<int64_t>(read[i]->size) : rules.sizeOf(files(i));
  });
  std::unordered_map<int64_t, std::vector<size_t>> bySize;
  for (size_t i = 0; i < count; ++i) {
    if (sizes[i] >= 0) bySize[sizes[i]].push_back(i);
  }
  std::vector<size_t> shared;  // the files whose size another shares: only they are read
  for (const auto& [size, members] : bySize) {
    if (members.size() > 1) shared.insert(shared.end(), members.begin(), members.end());
  }
  if (rules.headHashOf) shared = SharingHeads(shared, sizes, files, read, rules);
  std::vector<uint64_t> hashes(count, 0);
  std::vector<char> hashed(count, 0);
  ParallelFor(shared.size(), rules.workers,
              [&](size_t k) { hashed[shared[k]] = rules.hashOf(files(shared[k]), hashes[shared[k]]); });
  for (auto& [size, members] : bySize) {
    if (members.size() < 2) continue;
    for (const std::vector<size_t>& group : ByHash(members, hashes, hashed)) {
      if (group.size() > 1) SettleGroup(group, files, keeps, rules, repeats);
    }
  }
  return repeats;
}

}  // namespace

ContentRules DiskContentRules(int workers) {
  return {RegularFileSize, HashFileContents, SameFileContents, workers, HashFileHead};
}

std::vector<std::ptrdiff_t> SameContents(const std::vector<std::string>& files, const std::vector<char>& keeps,
                                         const ContentRules& rules, const std::vector<const FileIdentity*>& read) {
  return SameContentsOf(files.size(), [&](size_t i) -> const std::string& { return files[i]; }, keeps, rules, read);
}

int MarkDuplicates(std::vector<Row>& rows, const ContentRules& rules) {
  std::vector<size_t> named;
  std::vector<char> keeps;
  std::vector<const FileIdentity*> read;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A member's file is its archive, which other members share: members are told apart.
    if (!rows[i].named || rows[i].fromSet) continue;
    named.push_back(i);
    keeps.push_back(rows[i].file == rows[i].newFile);
    read.push_back(&rows[i].read);
  }
  auto files = [&](size_t k) -> const std::string& { return rows[named[k]].file; };
  std::vector<std::ptrdiff_t> repeats = SameContentsOf(named.size(), files, keeps, rules, read);
  int marked = MarkDuplicateMembers(rows);
  for (size_t k = 0; k < named.size(); ++k) {
    // A file named twice is one file, not a copy: its second row fails as before.
    if (repeats[k] < 0 || files(static_cast<size_t>(repeats[k])) == files(k)) continue;
    MarkDuplicate(rows[named[k]], files(static_cast<size_t>(repeats[k])));
    ++marked;
  }
  return marked;
}

int MarkDuplicatesOfFiles(std::vector<Row>& rows, const ContentRules& rules) {
  std::vector<char> same(rows.size(), 0);
  ParallelFor(rows.size(), rules.workers, [&](size_t i) {
    const Row& row = rows[i];
    if (!row.named || row.clash != Clash::kWithFile) return;
    if (row.fromSet) {
      same[i] = SameMemberBytes(row, row.newFile, rules);
      return;
    }
    const int64_t size = rules.sizeOf(row.newFile);
    same[i] = size >= 0 && size == rules.sizeOf(row.file) && rules.sameBytes(row.file, row.newFile);
  });
  int marked = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!same[i]) continue;
    MarkDuplicate(rows[i], rows[i].newFile);
    ++marked;
  }
  return marked;
}

}  // namespace quillory
