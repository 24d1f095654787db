#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Files for the tests, built in a temporary folder at test time.

// The text fields of a built header; each is cut to its field's width.
struct SpcText {
  std::string song{};
  std::string game{};
  std::string artist{};
  std::string dumper{};
  std::string comments{};
};

// A new empty folder below the system's temporary folder, removed with its contents.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The full name of `fileName` in this folder, as the drop gives it.
  std::string Name(const std::string& fileName) const;

 private:
  std::filesystem::path path_;
};

// A complete SPC file (66048 bytes) with a text-form header holding `text`, 120 s, fade 10 s.
std::string SpcBytes(const SpcText& text);

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// The names of the files in `folder`, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);
// Copies a real sample into `folder` under its own name; returns the copy's full name.
std::string CopySample(const TempFolder& folder, const std::string& sampleName);

// Every file and folder below `root`, by its path from there, with its bytes ("/" for a
// folder, "-> target" for a link).
using Tree = std::map<std::string, std::string>;
Tree TreeOf(const std::filesystem::path& root);
