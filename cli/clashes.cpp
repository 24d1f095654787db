#include "cli/clashes.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ui/name_limits.h"
#include "ui/status_texts.h"

namespace {

// Numbers beyond this are not tried: a folder does not hold that many of one name.
constexpr int kLastNumber = 9999;

std::string Key(const std::string& fullName, const ClashRules& rules) {
  if (!rules.ignoreCase) return fullName;
  std::string key = fullName;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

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
  row.clash = Clash::None;
}

// The lowest free number for `row`, or false when none fits or is free.
bool Number(Row& row, const ClashRules& rules, NameCodec& codec, std::unordered_set<std::string>& wanted) {
  const std::string folder = row.newFile.substr(0, row.newFile.size() - codec.ToFileSystem(row.renamed).size());
  for (int number = 2; number <= kLastNumber; ++number) {
    std::string renamed = Numbered(row.renamed, number);
    if (row.folderLength + renamed.size() >= static_cast<size_t>(kMaxPath)) {
      MarkTooLong(row);
      return true;
    }
    std::string fullName = folder + codec.ToFileSystem(renamed);
    if (wanted.count(Key(fullName, rules)) != 0 || TakenOnDisk(row, fullName, rules)) continue;
    wanted.insert(Key(fullName, rules));
    row.renamed = renamed;
    row.newFile = fullName;
    row.suffixed = true;
    return true;
  }
  return false;
}

}  // namespace

int MarkClashes(std::vector<Row>& rows, const ClashRules& rules) {
  // Keys point into the rows' own names unless case is to be ignored.
  std::vector<std::string> folded;
  if (rules.ignoreCase) {
    folded.reserve(rows.size());
    for (const Row& row : rows) folded.push_back(row.named ? Key(row.newFile, rules) : "");
  }
  auto key = [&](size_t i) { return std::string_view(rules.ignoreCase ? folded[i] : rows[i].newFile); };
  std::unordered_map<std::string_view, int> wanters;
  wanters.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].named) ++wanters[key(i)];
  }
  int marked = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (!row.named) continue;
    if (wanters[key(i)] > 1) {
      row.clash = Clash::WithRow;
    } else if (TakenOnDisk(row, row.newFile, rules)) {
      row.clash = Clash::WithFile;
    }
    if (row.clash != Clash::None) ++marked;
  }
  return marked;
}

std::vector<size_t> SuffixClashes(std::vector<Row>& rows, const ClashRules& rules, NameCodec& codec) {
  std::unordered_set<std::string> wanted;  // every name a row wants, so none is given twice
  for (const Row& row : rows) {
    if (row.named) wanted.insert(Key(row.newFile, rules));
  }
  std::unordered_set<std::string> kept;
  std::vector<size_t> changed;
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (row.clash == Clash::None) continue;
    // The first row that wants a name keeps it, unless a file bears it.
    if (row.clash == Clash::WithRow && kept.insert(Key(row.newFile, rules)).second &&
        !TakenOnDisk(row, row.newFile, rules)) {
      row.clash = Clash::None;
      continue;
    }
    if (Number(row, rules, codec, wanted)) changed.push_back(i);
  }
  return changed;
}
