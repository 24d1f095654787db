/*
 * Spots an argument that names no option of a command and works out which known name was probably
 * meant. FirstUnknownOption and OptionNames query the CLI11 command, while the two Nearest
 * functions work on plain strings. NearestOption tries cheap, certain readings first and falls
 * back on NearestName, which ranks by edit distance. Nothing is kept between calls.
 */
#include "apps/cli/input/option_hint.h"

#include <algorithm>
#include <cctype>

#include <CLI/CLI.hpp>

namespace quillory {

namespace {

// Levenshtein distance with one row of the table kept: `diagonal` saves the upper-left cell before
// it is overwritten. Swapped letters cost two, so "--fromat" is 2 away from "--format".
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The cast to unsigned char matters, as tolower is undefined for a negative char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsShort(const std::string& name) { return name.size() == 2 && name[0] == '-' && name[1] != '-'; }

}  // namespace

std::optional<std::string> NearestName(const std::string& typed, const std::vector<std::string>& known) {
  std::optional<std::string> nearest;
  // For "--fromat" (8 characters) the limit is max(2, 2) + 1 = 3, so a distance of 2 passes. The
  // strict comparison below keeps the earliest of equally near names.
  size_t best = std::max<size_t>(2, typed.size() / 3) + 1;  // farther than this is a guess
  for (const std::string& name : known) {
    size_t distance = EditDistance(typed, name);
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

std::optional<std::string> NearestOption(const std::string& typed, const std::vector<std::string>& known) {
  std::string name = typed.substr(0, typed.find('='));
  // A single letter most likely means the long option of that letter.
  if (IsShort(name)) {
    for (const std::string& option : known) {
      if (option.size() > 2 && option[1] == '-' && option[2] == Lower(name[1])) return option;
    }
    return std::nullopt;
  }
  std::vector<std::string> longNames;
  std::copy_if(known.begin(), known.end(), std::back_inserter(longNames),
               [](const std::string& option) { return !IsShort(option); });
  // A name cut short ("--dry") means the one option it begins, when there is one.
  if (name.size() > 2) {
    std::vector<std::string> begun;
    std::copy_if(longNames.begin(), longNames.end(), std::back_inserter(begun),
                 [&](const std::string& option) { return option.rfind(name, 0) == 0; });
    // Several matches are ambiguous, so the distance decides instead.
    if (begun.size() == 1) return begun.front();
  }
  return NearestName(name, longNames);
}

std::vector<std::string> OptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

std::optional<std::string> FirstUnknownOption(const CLI::App& command,
                                              const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    if (argument.size() < 2 || argument[0] != '-') continue;
    bool isLong = argument[1] == '-';
    std::string name = isLong ? argument.substr(0, argument.find('=')) : argument.substr(0, 2);
    const CLI::Option* option = command.get_option_no_throw(name);
    // Returned as typed, with any "=value" still on it; NearestOption cuts that off.
    if (option == nullptr) return argument;
    bool valueAttached = isLong ? argument.find('=') != std::string::npos : argument.size() > 2;
    // The next argument is this option's value and is stepped over, even if it begins with '-'.
    if (option->get_items_expected_min() > 0 && !valueAttached) ++i;
  }
  return std::nullopt;
}

}  // namespace quillory
