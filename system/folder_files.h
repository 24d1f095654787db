#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// A folder that could not be read, with the system's reason.
struct FolderError {
  std::string folder;
  std::string reason;
};

// What one folder holds: the names of its regular files and of its subfolders (symlinked
// folders are left out), each sorted by its bytes. False, with `reason`, when it cannot be
// read, or not whole: `listing` then holds the names that could be read.
struct FolderListing {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};
bool ListFolder(const std::string& folder, FolderListing& listing, std::string& reason);

// Whether `name` is a folder, following a symlink: a folder named by the user is meant.
bool IsFolder(const std::string& name);

// Whether a file's name ends in `extension` (lower case, with its dot), in any case.
bool HasExtension(std::string_view name, std::string_view extension);
// Whether a file's name ends in ".spc", in any case.
bool HasSpcExtension(const std::string& name);
// Whether a folder stands for the file without --all-files: an SPC file, or a set of them
// (".rsn"), by its name.
bool IsSpcOrSetName(const std::string& name);

// How the folders of a drop are expanded.
struct FolderExpansion {
  bool recursive = false;     // also the subfolders', without following symlinked folders
  bool spcOnly = false;       // only the files whose name ends in ".spc" or ".rsn", in any case
  bool naturalOrder = false;  // names as file managers order them ("2" before "10"), else by bytes
};

// What an expansion found beside the files, for the face to tell.
struct FolderReport {
  std::vector<FolderError> errors;
  uint64_t leftOut = 0;  // files of the folders that spcOnly left out
  // Folders named without `recursive` that hold no file that was taken, while a subfolder
  // (at any depth) does.
  std::vector<std::string> filesOnlyBelow;
};

// A drop's names with every folder replaced by its regular files, each folder's files
// followed (with `recursive`) by its subfolders', in the order asked for. Every other name
// stays as it is, whether or not it exists.
std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, const FolderExpansion& expansion,
                                       FolderReport& report);

// Every regular file of the folders, in byte order.
std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, bool recursive,
                                       std::vector<FolderError>& errors);

}  // namespace quillory
