#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/spc_files.h"
#include "tests/sets/rar4_writer.h"

using namespace quillory;

// Sets made by the tests: RAR 4 from the header layout, 7z by Debian's 7zip, zip by
// Python's zipfile (names as given, "../" and all) or, encrypted, by zip.

using SetMembers = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// The archive's full name in `folder`.
std::string MakeRarSet(const std::filesystem::path& folder, const std::string& name, const RarArchive& archive);
// A solid RAR 4 of stored members.
std::string MakeRarSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members);
// `options` are 7zz's own, such as "-pSECRET".
std::string Make7zSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members,
                      const std::string& options = "");
std::string MakeZipSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members);
std::string MakeEncryptedZipSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members);

// Three SPC files of one game, as a set holds them.
SetMembers ThreeSongs();

// The real solid, compressed RAR 4 beside the project: two members that are no SPC files.
std::string RealSolidRar();
