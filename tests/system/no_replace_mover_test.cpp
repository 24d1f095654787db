#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "system/posix/no_replace_mover.h"
#include "tests/core/spc_files.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

int Lacking(int error) {
  errno = error;
  return -1;
}

// The system's calls, without an atomic no-replace rename (the link then does its work),
// or without links either (exFAT, FAT, many FUSE file systems: a checked move).
FolderCalls WithoutNoReplaceRename() {
  FolderCalls calls = SystemFolderCalls();
  calls.renameNoReplace = [](int, const char*, const char*) { return Lacking(EINVAL); };
  return calls;
}
FolderCalls WithoutLinks() {
  FolderCalls calls = WithoutNoReplaceRename();
  calls.link = [](int, const char*, const char*) { return Lacking(EPERM); };
  return calls;
}

// The atomic rename, the link fallback and the checked move must keep the same promises.
struct MoveWay {
  const char* name;
  FolderCalls (*calls)();
  friend void PrintTo(const MoveWay& c, std::ostream* os) { *os << c.name; }
};

class MoveTest : public ::testing::TestWithParam<MoveWay> {
 protected:
  MoveError Move(const fs::path& from, const fs::path& to) {
    return NoReplaceMover(GetParam().calls()).Move(from.c_str(), to.c_str());
  }
  fs::path In(const std::string& name) const { return folder.Path() / name; }

  TempFolder folder;
};

TEST_P(MoveTest, MovesAFileToAFreeName) {
  WriteFile(In("old.spc"), "bytes");
  EXPECT_EQ(Move(In("old.spc"), In("new.spc")), MoveOk);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"new.spc"});
  EXPECT_EQ(ReadFile(In("new.spc")), "bytes");
}

TEST_P(MoveTest, NeverReplacesAFile) {
  WriteFile(In("old.spc"), "moving");
  WriteFile(In("new.spc"), "staying");
  EXPECT_EQ(Move(In("old.spc"), In("new.spc")), MoveTargetExists);
  EXPECT_EQ(ReadFile(In("old.spc")), "moving");
  EXPECT_EQ(ReadFile(In("new.spc")), "staying");
}

TEST_P(MoveTest, NeverReplacesAFolder) {
  WriteFile(In("old.spc"), "moving");
  fs::create_directory(In("new.spc"));
  EXPECT_EQ(Move(In("old.spc"), In("new.spc")), MoveTargetExists);
  EXPECT_EQ(ReadFile(In("old.spc")), "moving");
  EXPECT_TRUE(fs::is_directory(In("new.spc")));
}

TEST_P(MoveTest, ReportsAMissingSource) {
  EXPECT_EQ(Move(In("gone.spc"), In("new.spc")), MoveSourceMissing);
  EXPECT_TRUE(FileNames(folder.Path()).empty());
}

TEST_P(MoveTest, ReportsANameTooLongAndKeepsTheFile) {
  WriteFile(In("old.spc"), "bytes");
  EXPECT_EQ(Move(In("old.spc"), In(std::string(256, 'n'))), MoveNameTooLong);
  EXPECT_EQ(ReadFile(In("old.spc")), "bytes");
}

TEST_P(MoveTest, ReportsAFolderItMayNotWrite) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
  fs::create_directory(In("locked"));
  WriteFile(In("locked") / "old.spc", "bytes");
  fs::permissions(In("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Move(In("locked") / "old.spc", In("locked") / "new.spc"), MoveAccessDenied);
  fs::permissions(In("locked"), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(In("locked") / "old.spc"), "bytes");
}

// A second name of the same file (a hard link) is another name, not the file's own: it
// stays, and so does the file under its old name.
TEST_P(MoveTest, NeverTakesAHardLinkOfTheFileForItsOwnName) {
  WriteFile(In("a.spc"), "bytes");
  fs::create_hard_link(In("a.spc"), In("b.spc"));
  EXPECT_EQ(Move(In("a.spc"), In("b.spc")), MoveTargetExists);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.spc", "b.spc"}));
}

// Every name in lower case before the system sees it: a file system that ignores case.
FolderCalls IgnoringCase(FolderCalls inner) {
  auto lower = [](const char* name) {
    std::string text = name;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  FolderCalls calls = inner;
  auto names = [lower](FolderCalls::NamesCall call) {
    return [lower, call](int folder, const char* from, const char* to) {
      return call(folder, lower(from).c_str(), lower(to).c_str());
    };
  };
  calls.renameNoReplace = names(inner.renameNoReplace);
  calls.link = names(inner.link);
  calls.rename = names(inner.rename);
  calls.unlink = [lower, inner](int folder, const char* name) { return inner.unlink(folder, lower(name).c_str()); };
  calls.stat = [lower, inner](int folder, const char* name, struct stat* status) {
    return inner.stat(folder, lower(name).c_str(), status);
  };
  return calls;
}

// Where case is ignored, "Song.spc" is the file "song.spc" itself: a change of its own
// name's case, no clash, made through a temporary name. Another file of that name still
// stops the move.
TEST_P(MoveTest, ChangesTheCaseOfAFilesOwnNameWhereCaseIsIgnored) {
  WriteFile(In("song.spc"), "bytes");
  // The first temporary name is another's file (left by a process of the same id, as ids
  // repeat in containers): the next one is taken.
  const std::string taken = ".quillory-" + std::to_string(getpid()) + "-1";
  WriteFile(In(taken), "left over");
  NoReplaceMover mover(IgnoringCase(GetParam().calls()));
  EXPECT_EQ(mover.Move(In("song.spc").c_str(), In("Song.spc").c_str()), MoveOk);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{taken, "song.spc"}));  // lower case on this disk
  EXPECT_EQ(ReadFile(In(taken)), "left over");
  EXPECT_EQ(ReadFile(In("song.spc")), "bytes");
  WriteFile(In("other.spc"), "other");
  EXPECT_EQ(mover.Move(In("other.spc").c_str(), In("SONG.spc").c_str()), MoveTargetExists);
  EXPECT_EQ(ReadFile(In("song.spc")), "bytes");
  EXPECT_EQ(ReadFile(In("other.spc")), "other");
}

// The checked move looks for the moved file under its new name: where another is found
// there, it says the file system could not rename safely.
TEST(NoReplaceMover, ACheckedMoveThatFindsAnotherFileUnderTheNewNameSaysSo) {
  TempFolder folder;
  WriteFile(folder.Path() / "a.spc", "bytes");
  FolderCalls calls = WithoutLinks();
  calls.rename = [](int at, const char* from, const char* to) {
    if (renameat(at, from, at, to) != 0) return -1;
    unlinkat(at, to, 0);
    int made = openat(at, to, O_CREAT | O_WRONLY, 0644);  // another program's file
    close(made);
    return 0;
  };
  NoReplaceMover mover(calls);
  EXPECT_EQ(mover.Move((folder.Path() / "a.spc").c_str(), (folder.Path() / "b.spc").c_str()), MoveNoSafeRename);
}

// Where the new name cannot be looked for (EIO, EACCES), the checked move cannot know that
// it is free: the plain rename, which would replace a file there, is never called.
TEST(NoReplaceMover, ACheckedMoveThatCannotLookForTheNewNameMovesNothing) {
  for (const auto& [error, expected] : {std::pair{EIO, MoveFailed}, std::pair{EACCES, MoveAccessDenied}}) {
    TempFolder folder;
    WriteFile(folder.Path() / "a.spc", "bytes");
    FolderCalls calls = WithoutLinks();
    calls.stat = [error, inner = calls.stat](int at, const char* name, struct stat* status) {
      return std::string(name) == "b.spc" ? Lacking(error) : inner(at, name, status);
    };
    int renames = 0;
    calls.rename = [&renames, inner = calls.rename](int at, const char* from, const char* to) {
      ++renames;
      return inner(at, from, to);
    };
    NoReplaceMover mover(calls);
    EXPECT_EQ(mover.Move((folder.Path() / "a.spc").c_str(), (folder.Path() / "b.spc").c_str()), expected) << error;
    EXPECT_EQ(renames, 0) << error;
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"a.spc"});
  }
}

// Renaming a folder twice must not report its already renamed files as failures, nor a
// file that has gone meanwhile as moved.
TEST(NoReplaceMover, AFileAlreadyBearingItsNewNameIsDoneIfItIsThere) {
  TempFolder folder;
  fs::path name = folder.Path() / "same.spc";
  EXPECT_EQ(NoReplaceMover().Move(name.c_str(), name.c_str()), MoveSourceMissing);
  WriteFile(name, "bytes");
  EXPECT_EQ(NoReplaceMover().Move(name.c_str(), name.c_str()), MoveOk);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"same.spc"});
  EXPECT_EQ(ReadFile(name), "bytes");
}

// Whatever name the caller built, a file never leaves its folder and no name is cut.
TEST(NoReplaceMover, RefusesATargetOutsideTheFilesFolder) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "sub");
  fs::path file = folder.Path() / "sub" / "a.spc";
  WriteFile(file, "bytes");
  const std::string inFolder = (folder.Path() / "sub").string() + "/";
  const std::string targets[] = {
      folder.Path().string() + "/escaped.spc",
      inFolder + "../escaped.spc",
      inFolder + "deeper/b.spc",
      inFolder + "..",
      inFolder + ".",
      inFolder,
      "/tmp/escaped.spc",
  };
  for (const std::string& target : targets) {
    EXPECT_EQ(NoReplaceMover().Move(file.c_str(), target.c_str()), MoveNameInvalid) << target;
  }
  EXPECT_EQ(ReadFile(file), "bytes");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"sub"});
  EXPECT_EQ(NoReplaceMover().Move(file.c_str(), (inFolder + "b.spc").c_str()), MoveOk);
}

INSTANTIATE_TEST_SUITE_P(Ways, MoveTest,
                         ::testing::Values(MoveWay{"NoReplaceRename", SystemFolderCalls},
                                           MoveWay{"LinkThenUnlink", WithoutNoReplaceRename},
                                           MoveWay{"CheckedMove", WithoutLinks}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
