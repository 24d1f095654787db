#pragma once

#include <string>
#include <vector>

// A folder that could not be read, with the system's reason.
struct FolderError {
  std::string folder;
  std::string reason;
};

// What one folder holds: the names of its regular files and of its subfolders (symlinked
// folders are left out), each sorted by its bytes. False, with `reason`, when it cannot be read.
struct FolderListing {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};
bool ListFolder(const std::string& folder, FolderListing& listing, std::string& reason);

// Whether `name` is a folder, following a symlink: a folder named by the user is meant.
bool IsFolder(const std::string& name);

// A drop's names with every folder replaced by its regular files in name order; with
// `recursive`, each folder's files are followed by its subfolders', in name order, without
// following symlinked folders. Every other name stays as it is, whether or not it exists.
std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, bool recursive,
                                       std::vector<FolderError>& errors);
