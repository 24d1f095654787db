#include "system/command_words.h"

namespace quillory {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// What a shell would run, expand or redirect: meant for a shell, which this is not.
bool NeedsShell(char c) {
  switch (c) {
    case '$': case '`': case '|': case '&': case ';': case '<': case '>': case '(': case ')':
      return true;
    default:
      return false;
  }
}

// Inside "...", a backslash escapes these alone (and a line end, which it takes away).
bool EscapedInDoubleQuotes(char c) { return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n'; }

}  // namespace

bool SplitCommandWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false;  // "" is a word, empty as it is
  for (std::size_t at = 0; at < line.size(); ++at) {
    char c = line[at];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    if (NeedsShell(c)) {
      error = std::string("it holds '") + c + "', which only a shell would understand";
      return false;
    }
    inWord = true;
    if (c == '\\') {
      if (++at == line.size()) break;  // a backslash at the end stands for nothing
      if (line[at] != '\n') word += line[at];
    } else if (c == '\'') {
      std::size_t close = line.find('\'', at + 1);
      if (close == std::string_view::npos) {
        error = "a ' is not closed";
        return false;
      }
      word.append(line.substr(at + 1, close - at - 1));
      at = close;
    } else if (c == '"') {
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '$' || line[at] == '`') {
          error = std::string("it holds '") + line[at] + "', which only a shell would understand";
          return false;
        }
        if (line[at] == '\\' && at + 1 < line.size() && EscapedInDoubleQuotes(line[at + 1])) {
          if (line[++at] != '\n') word += line[at];
        } else {
          word += line[at];
        }
      }
      if (at == line.size()) {
        error = "a \" is not closed";
        return false;
      }
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  if (words.empty()) error = "it names no program";
  return !words.empty();
}

}  // namespace quillory
