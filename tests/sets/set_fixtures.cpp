/*
 * Puts archives on disk for the set tests and returns their full names. RAR bytes come from
 * WriteRar4, while 7z and zip are packed by outside programs run through the shell. What those
 * programs read lies in a temporary folder owned by a MemberFiles, which must live until the
 * command has finished.
 */
#include "tests/sets/set_fixtures.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/system/new_temp_folder.h"

namespace {
using namespace quillory;

// The members as files of a folder of their own beside the test's, for the tools that pack
// files; removed again once packed.
class MemberFiles {
 public:
  explicit MemberFiles(const SetMembers& members) : folder_(NewTempFolder("quillory-members")) {
    for (const auto& [member, bytes] : members) {
      // A name such as "Extras/info.txt" needs its folder before the file can be written.
      std::filesystem::create_directories((folder_ / member).parent_path());
      WriteFile(folder_ / member, bytes);
    }
  }
  ~MemberFiles() { std::filesystem::remove_all(folder_); }
  // A copy would remove the same folder a second time, perhaps while the other still needs it.
  MemberFiles(const MemberFiles&) = delete;
  MemberFiles& operator=(const MemberFiles&) = delete;
  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Serves shell words and Python string literals alike, since both take single quotes; `text` must
// hold none itself.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Returns void because ASSERT_EQ can only be used in a function that does. The command is printed
// on failure.
void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

}  // namespace

std::string MakeRarSet(const std::filesystem::path& folder, const std::string& name, const RarArchive& archive) {
  std::vector<uint8_t> bytes = WriteRar4(archive);
  WriteFile(folder / name, std::string(bytes.begin(), bytes.end()));
  return (folder / name).string();
}

std::string MakeRarSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members) {
  RarArchive archive;
  // The archive keeps its default flags, which make it solid.
  for (const auto& [member, bytes] : members) archive.members.push_back({member, {bytes.begin(), bytes.end()}});
  return MakeRarSet(folder, name, archive);
}

std::string Make7zSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members,
                      const std::string& options) {
  MemberFiles source(members);
  std::string list;
  for (const auto& member : members) list += " " + Quoted(member.first);
  // Changing into the member folder makes the stored names relative to it, so `folder` must be
  // absolute. `options` goes in unquoted for the shell to split: "-pSECRET -mhe=on" arrives as two
  // switches.
  Run("cd " + Quoted(source.Path().string()) + " && 7zz a -t7z -ms=on -bd -bso0 -bsp0 -y " + options + " " +
      Quoted((folder / name).string()) + list);
  return (folder / name).string();
}

std::string MakeZipSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members) {
  // No members are unpacked here: the object only lends a folder that removes itself.
  MemberFiles files({});
  const std::filesystem::path& source = files.Path();
  std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n";
  int i = 0;
  for (const auto& [member, bytes] : members) {
    // The data files are numbered 0, 1, 2, as a member name like "../up.spc" must reach the
    // archive unchanged and never serve as a path on disk.
    std::filesystem::path data = source / std::to_string(i++);
    WriteFile(data, bytes);
    // The compression is passed again because a fresh ZipInfo says "stored", which would override
    // the archive's own setting.
    script += "z.writestr(zipfile.ZipInfo(" + Quoted(member) + "), open(" + Quoted(data.string()) +
              ", 'rb').read(), zipfile.ZIP_DEFLATED)\n";
  }
  // Closing writes the central directory, without which the file is no readable zip.
  script += "z.close()\n";
  WriteFile(source / "make.py", script);
  Run("python3 " + Quoted((source / "make.py").string()) + " " + Quoted((folder / name).string()));
  return (folder / name).string();
}

std::string MakeEncryptedZipSet(const std::filesystem::path& folder, const std::string& name, const SetMembers& members) {
  MemberFiles source(members);
  std::string list;
  for (const auto& member : members) list += " " + Quoted(member.first);
  Run("cd " + Quoted(source.Path().string()) + " && zip -q -P SECRET " + Quoted((folder / name).string()) + list);
  return (folder / name).string();
}

SetMembers ThreeSongs() {
  return {{"ct-101.spc", SpcBytes({"A Premonition", "Chrono Trigger", "Mitsuda", "", ""})},
          {"ct-102.spc", SpcBytes({"Chrono Trigger", "Chrono Trigger", "Mitsuda", "", ""})},
          {"ct-103.spc", SpcBytes({"Morning Sunlight", "Chrono Trigger", "Mitsuda", "", ""})}};
}

std::string RealSolidRar() { return std::string(QUILLORY_SAMPLES_DIR) + "/../sets/libarchive-rar4-solid.rar"; }
