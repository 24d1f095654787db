#include "tests/sets/set_fixtures.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The members as files of a folder of their own, for the tools that pack files.
std::filesystem::path WriteMembers(const TempFolder& folder, const std::string& name, const SetMembers& members) {
  std::filesystem::path source = folder.Path() / (name + ".members");
  std::filesystem::create_directories(source);
  for (const auto& [member, bytes] : members) {
    std::filesystem::create_directories((source / member).parent_path());
    WriteFile(source / member, bytes);
  }
  return source;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

}  // namespace

std::string MakeRarSet(const TempFolder& folder, const std::string& name, const RarArchive& archive) {
  std::vector<uint8_t> bytes = WriteRar4(archive);
  WriteFile(folder.Path() / name, std::string(bytes.begin(), bytes.end()));
  return folder.Name(name);
}

std::string MakeRarSet(const TempFolder& folder, const std::string& name, const SetMembers& members) {
  RarArchive archive;
  for (const auto& [member, bytes] : members) archive.members.push_back({member, {bytes.begin(), bytes.end()}});
  return MakeRarSet(folder, name, archive);
}

std::string Make7zSet(const TempFolder& folder, const std::string& name, const SetMembers& members,
                      const std::string& options) {
  std::filesystem::path source = WriteMembers(folder, name, members);
  std::string list;
  for (const auto& member : members) list += " " + Quoted(member.first);
  Run("cd " + Quoted(source.string()) + " && 7zz a -t7z -ms=on -bd -bso0 -bsp0 -y " + options + " " +
      Quoted(folder.Name(name)) + list);
  return folder.Name(name);
}

std::string MakeZipSet(const TempFolder& folder, const std::string& name, const SetMembers& members) {
  std::filesystem::path source = WriteMembers(folder, name + ".src", {});
  std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n";
  int i = 0;
  for (const auto& [member, bytes] : members) {
    std::filesystem::path data = source / std::to_string(i++);
    WriteFile(data, bytes);
    script += "z.writestr(zipfile.ZipInfo(" + Quoted(member) + "), open(" + Quoted(data.string()) +
              ", 'rb').read(), zipfile.ZIP_DEFLATED)\n";
  }
  script += "z.close()\n";
  WriteFile(source / "make.py", script);
  Run("python3 " + Quoted((source / "make.py").string()) + " " + Quoted(folder.Name(name)));
  return folder.Name(name);
}

std::string MakeEncryptedZipSet(const TempFolder& folder, const std::string& name, const SetMembers& members) {
  std::filesystem::path source = WriteMembers(folder, name, members);
  std::string list;
  for (const auto& member : members) list += " " + Quoted(member.first);
  Run("cd " + Quoted(source.string()) + " && zip -q -P SECRET " + Quoted(folder.Name(name)) + list);
  return folder.Name(name);
}

SetMembers ThreeSongs() {
  return {{"ct-101.spc", SpcBytes({"A Premonition", "Chrono Trigger", "Mitsuda", "", ""})},
          {"ct-102.spc", SpcBytes({"Chrono Trigger", "Chrono Trigger", "Mitsuda", "", ""})},
          {"ct-103.spc", SpcBytes({"Morning Sunlight", "Chrono Trigger", "Mitsuda", "", ""})}};
}

std::string RealSolidRar() { return std::string(QUILLORY_SAMPLES_DIR) + "/../sets/libarchive-rar4-solid.rar"; }
