/*
 * Builds SPC files byte by byte, reads and writes whole files, and lists folders in a form that
 * tests can compare. File contents travel as strings that may hold null bytes, and files are
 * opened in binary mode so that no line end is translated.
 */
#include "tests/core/spc_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/system/new_temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSpcFileSize = 66048;

void Put(std::string& bytes, std::size_t offset, std::size_t width, const std::string& text) {
  // Replaces as many bytes as it writes, so the length and the later offsets stay put. A
  // 40-character song fills bytes 46 to 77 and stops short of the game at 78, while a shorter one
  // leaves zeros behind it.
  bytes.replace(offset, std::min(width, text.size()), text.substr(0, width));
}

}  // namespace

TempFolder::TempFolder() : path_(NewTempFolder("quillory-test")) {}

TempFolder::~TempFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::Name(const std::string& fileName) const {
  return (path_ / fileName).string();
}

std::string SpcBytes(const SpcText& text) {
  std::string bytes(kSpcFileSize, '\0');
  Put(bytes, 0, 33, "SNES-SPC700 Sound File Data v0.30");
  bytes[33] = 26;
  bytes[34] = 26;
  bytes[35] = 26;  // the header holds a tag
  bytes[36] = 30;
  Put(bytes, 46, 32, text.song);
  Put(bytes, 78, 32, text.game);
  Put(bytes, 110, 16, text.dumper);
  Put(bytes, 126, 32, text.comments);
  Put(bytes, 169, 3, "120");
  Put(bytes, 172, 5, "10000");
  Put(bytes, 177, 32, text.artist);
  return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) {
    names.push_back(item.path().filename().string());
  }
  // The directory iterator gives no fixed order, so the comparisons need the sort.
  std::sort(names.begin(), names.end());
  return names;
}

std::string CopySample(const TempFolder& folder, const std::string& sampleName) {
  fs::path copy = folder.Path() / sampleName;
  fs::copy_file(fs::path(QUILLORY_SAMPLES_DIR) / sampleName, copy);
  // A copy takes over the sample's permissions, which may be read-only.
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  return copy.string();
}

Tree TreeOf(const fs::path& root) {
  Tree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().lexically_relative(root).string();
    // Must come before the folder check, which follows links and would record a link to a folder
    // as a folder.
    if (it->is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      tree[name] = "/";
    } else {
      tree[name] = ReadFile(it->path());
    }
  }
  return tree;
}
