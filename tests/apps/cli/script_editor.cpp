// An editor for the tests of `edit`, driven by its arguments instead of a person:
//   script_editor [--record FILE] [--replace FROM=TO]... [--replace-from FILE] [--delete-line N]
//                 [--crlf 1] [--exit N] LIST
// Each --replace changes the first FROM in the list to TO (\t, \n and \r stand for a tab,
// a line end and a CR); --replace-from takes FROM=TO from a file's bytes, which no command
// line's code page can change; --crlf 1 ends every line with CR LF, as an editor may save
// a list it was not asked to change; --record writes the list's path, its permissions in octal and its
// bytes before the edit into FILE; --exit ends with that status after the edit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string list = argv[argc - 1];
  std::string text = Read(list);
  int status = 0;
  int i = 1;
  for (; i + 1 < argc - 1; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--record") {
      auto permissions = std::filesystem::status(list).permissions();
      std::ofstream out(value, std::ios::binary);
      char mode[8];
      std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(permissions) & 0777u);
      out << list << '\n' << mode << '\n' << text;
    } else if (option == "--replace" || option == "--replace-from") {
      std::string pair = Unescaped(option == "--replace" ? value : Read(value));
      std::size_t equals = pair.find('=');
      std::string from = pair.substr(0, equals), to = pair.substr(equals + 1);
      std::size_t at = text.find(from);
      if (at == std::string::npos) return 65;  // the test asked for a text the list lacks
      text.replace(at, from.size(), to);
    } else if (option == "--delete-line") {
      std::size_t start = 0;
      for (int line = 1; line < std::atoi(value.c_str()) && start != std::string::npos; ++line) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
      }
      if (start == std::string::npos) return 66;
      std::size_t end = text.find('\n', start);
      text.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
    } else if (option == "--crlf") {
      std::string crlf;
      for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) crlf += '\r';
        crlf += text[at];
      }
      text = std::move(crlf);
    } else if (option == "--exit") {
      status = std::atoi(value.c_str());
    } else {
      return 64;
    }
  }
  if (i != argc - 1) return 64;  // an option without its value
  if (text != Read(list)) std::ofstream(list, std::ios::binary | std::ios::trunc) << text;
  return status;
}
