// The set reader: members read whole and byte for byte from RAR 4 (solid, stored and
// compressed), 7z and zip; every refusal a set can earn.
#include "sets/set_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "tests/core/samples.h"
#include "tests/sets/set_fixtures.h"

namespace {
using namespace quillory;

// What one pass over a set gave: the status that ended it, the member the reader blames, and the
// members read in full before that.
struct ReadSet {
  SetStatus status = SetStatus::Ok;
  std::string failedMember;
  SetMembers members;
};

// Alternates Next and Read until either returns something other than Ok. The status is therefore
// never Ok on return: a set read to its end gives End, anything else is a refusal.
ReadSet ReadWhole(const std::string& name) {
  ReadSet read;
  SetReader reader(name.c_str());
  SetMember member;
  std::vector<uint8_t> bytes;
  for (;;) {
    read.status = reader.Next(member);
    // Read is called only after Next has found a member, and a member whose Read fails is not
    // added to the list.
    if (read.status == SetStatus::Ok) read.status = reader.Read(bytes);
    if (read.status != SetStatus::Ok) break;
    read.members.push_back({member.name, std::string(bytes.begin(), bytes.end())});
  }
  read.failedMember = reader.FailedMember();
  return read;
}

using SetMaker = std::function<std::string(const std::filesystem::path&, const std::string&, const SetMembers&)>;

// `name` is the file name the set gets; its extension also becomes the suffix of the test's name.
struct KindCase {
  const char* name;
  SetMaker make;
};

class SetKinds : public testing::TestWithParam<KindCase> {};

// 7zz orders a solid archive's members its own way: they are compared in one order.
TEST_P(SetKinds, MembersComeWholeByteForByte) {
  TempFolder folder;
  SetMembers members = ThreeSongs();
  // A member in a subfolder, and no SPC file: the reader must hand on its full name and its bytes
  // like the others.
  members.push_back({"Extras/info.txt", "dumped by hand\n"});
  ReadSet read = ReadWhole(GetParam().make(folder.Path(), GetParam().name, members));
  EXPECT_EQ(read.status, SetStatus::End);
  std::sort(members.begin(), members.end());
  std::sort(read.members.begin(), read.members.end());
  ASSERT_EQ(read.members.size(), members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(read.members[i].first, members[i].first);
    // Compared inside EXPECT_TRUE so that a failure prints the member's name instead of two whole
    // files of binary data.
    EXPECT_TRUE(read.members[i].second == members[i].second) << members[i].first;
  }
}

TEST_P(SetKinds, AMemberNameLeadingOutIsRefusedWithItsName) {
  if (std::string(GetParam().name) == "set.7z") GTEST_SKIP() << "7zz stores no name that leads out";
  TempFolder folder;
  for (const char* bad : {"../up.spc", "songs/../../up.spc", "/abs.spc"}) {
    SetMembers members = ThreeSongs();
    // The bad name goes in second place, behind a good member, so the refusal has to come from
    // this name and not from the start of the set.
    members.insert(members.begin() + 1, {bad, members[0].second});
    // The code of the bad name's first character keeps the three archives apart: '.' is 46, 's'
    // 115 and '/' 47, which gives "bad-46set.rsn" for the first. The extension stays at the end.
    ReadSet read = ReadWhole(GetParam().make(folder.Path(), std::string("bad-") + std::to_string(bad[0]) + GetParam().name,
                                             members));
    EXPECT_EQ(read.status, SetStatus::UnsafeName) << bad;
    EXPECT_EQ(read.failedMember, bad);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SetKinds,
    testing::Values(KindCase{"set.rsn", [](const std::filesystem::path& f, const std::string& n, const SetMembers& m) {
                               // The lambda settles which MakeRarSet overload is meant.
                               return MakeRarSet(f, n, m);
                             }},
                    KindCase{"set.zip", MakeZipSet},
                    KindCase{"set.7z", [](const std::filesystem::path& f, const std::string& n, const SetMembers& m) {
                               // Make7zSet has a fourth parameter, whose default is lost when the
                               // function is passed by its name, so the lambda makes the call with
                               // three.
                               return Make7zSet(f, n, m);
                             }}),
    [](const testing::TestParamInfo<KindCase>& info) {
      // Drops "set.", leaving "rsn", "zip" or "7z": a test name may not contain a dot.
      return std::string(info.param.name).substr(4);
    });


TEST(SetReader, ARealSolidCompressedRarIsDecompressed) {
  SKIP_WITHOUT_FOLDER(std::filesystem::path(RealSolidRar()).parent_path().string());
  ReadSet read = ReadWhole(RealSolidRar());
  EXPECT_EQ(read.status, SetStatus::End);
  ASSERT_EQ(read.members.size(), 2u);
  EXPECT_EQ(read.members[0].first, "testfile.png");
  EXPECT_EQ(read.members[0].second.size(), 87u);
  // The PNG signature has its three letters behind a first byte of 0x89. Together with the JPEG
  // marker FF D8 below, it shows that the contents came out decompressed, not just that the sizes
  // are right.
  EXPECT_EQ(read.members[0].second.substr(1, 3), "PNG");
  EXPECT_EQ(read.members[1].first, "testfile.jpg");
  EXPECT_EQ(read.members[1].second.size(), 220u);
  EXPECT_EQ(read.members[1].second.substr(0, 2), "\xFF\xD8");
}

// A RAR 4 archive spoilt one way or another, and what the reader says of it.
struct RarCase {
  // Also the suffix of the test's name, so letters, digits and underscores only.
  const char* what;
  std::function<void(RarArchive&)> spoil;
  SetStatus status;
  // The name as the reader reports it, which can differ from the one stored; empty where the
  // archive as a whole is refused.
  const char* failedMember;
};

class RarRefusals : public testing::TestWithParam<RarCase> {};

TEST_P(RarRefusals, AreClearAndNameTheMember) {
  TempFolder folder;
  RarArchive archive;
  // The archive is put together here rather than by the SetMembers overload, so that `spoil` can
  // change it before its bytes are written.
  for (const auto& [name, bytes] : ThreeSongs()) archive.members.push_back({name, {bytes.begin(), bytes.end()}});
  GetParam().spoil(archive);
  ReadSet read = ReadWhole(MakeRarSet(folder.Path(), "set.rsn", archive));
  EXPECT_EQ(read.status, GetParam().status);
  EXPECT_EQ(read.failedMember, GetParam().failedMember);
}

// Each case spoils one thing in an otherwise good archive of three songs. Two names are reported
// differently from how they are stored: "..\ct-101.spc" comes back with a forward slash, and the
// Nul case ends at its NUL. That name is given a length of 15, 10 for "ct-102.spc", 1 for the NUL
// and 4 for "../x", because a plain literal would stop at the NUL. HugeDeclaredSize changes only
// the header's size field; the data stays small.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, RarRefusals,
    testing::Values(
        RarCase{"BadCrc", [](RarArchive& a) { a.members[1].wrongCrc = true; }, SetStatus::CrcFailed, "ct-102.spc"},
        RarCase{"BadHeaderCrc", [](RarArchive& a) { a.wrongHeaderCrc = true; }, SetStatus::Damaged, "ct-101.spc"},
        RarCase{"HugeDeclaredSize", [](RarArchive& a) { a.members[2].declaredSize = kMaxMemberSize + 1; },
                SetStatus::MemberTooLarge, "ct-103.spc"},
        RarCase{"DotDot", [](RarArchive& a) { a.members[1].name = "../ct-102.spc"; }, SetStatus::UnsafeName,
                "../ct-102.spc"},
        RarCase{"Absolute", [](RarArchive& a) { a.members[0].name = "/tmp/ct-101.spc"; }, SetStatus::UnsafeName,
                "/tmp/ct-101.spc"},
        RarCase{"BackslashDotDot", [](RarArchive& a) { a.members[0].name = "..\\ct-101.spc"; },
                SetStatus::UnsafeName, "../ct-101.spc"},
        RarCase{"Nul", [](RarArchive& a) { a.members[1].name = std::string("ct-102.spc\0../x", 15); },
                SetStatus::UnsafeName, "ct-102.spc"},
        RarCase{"EncryptedMember", [](RarArchive& a) { a.members[1].extraFlags = kRarFilePassword; },
                SetStatus::Encrypted, "ct-102.spc"},
        RarCase{"EncryptedHeaders", [](RarArchive& a) { a.flags |= kRarArchivePassword; }, SetStatus::Encrypted, ""},
        RarCase{"Volume", [](RarArchive& a) { a.flags |= kRarArchiveVolume; }, SetStatus::MultiVolume, ""},
        RarCase{"SplitMember", [](RarArchive& a) { a.members[2].extraFlags = kRarFileSplitAfter; },
                SetStatus::MultiVolume, "ct-103.spc"}),
    [](const testing::TestParamInfo<RarCase>& info) { return info.param.what; });

TEST(SetReader, ACutArchiveIsDamagedAtTheMemberItCuts) {
  TempFolder folder;
  std::string name = MakeRarSet(folder.Path(), "set.rsn", ThreeSongs());
  std::string bytes = ReadFile(name);
  // 3 bytes end inside the 7-byte marker, and 15 inside the archive header, which takes up the
  // next 13 and ends at 20. The last case loses 30000 bytes from the end. No member may be handed
  // out in any of them.
  for (size_t keep : {size_t(3), size_t(15), bytes.size() - 30000}) {
    WriteFile(name, bytes.substr(0, keep));
    ReadSet read = ReadWhole(name);
    EXPECT_TRUE(read.status == SetStatus::Damaged || read.status == SetStatus::NotASet) << keep;
    EXPECT_TRUE(read.members.empty()) << keep;
  }
}

TEST(SetReader, ARar5OrAnythingElseIsNoSetReadHere) {
  TempFolder folder;
  // RAR 5 differs from RAR 4 in the marker's seventh byte, 1 instead of 0. The length of 8 keeps
  // the closing NUL in the string.
  WriteFile(folder.Path() / "five.rar", std::string("Rar!\x1A\x07\x01\x00", 8) + std::string(100, '\0'));
  WriteFile(folder.Path() / "text.zip", "not an archive at all\n");
  WriteFile(folder.Path() / "text.7z", "not an archive at all\n");
  // The last two carry a set's extension, yet their content has to decide.
  for (const char* name : {"five.rar", "text.zip", "text.7z"}) {
    EXPECT_EQ(ReadWhole(folder.Name(name)).status, SetStatus::NotASet) << name;
  }
}

TEST(SetReader, MoreThanTheMostMembersIsRefused) {
  TempFolder folder;
  RarArchive archive;
  // One member over the limit, each without data and with a name of its own.
  archive.members.resize(kMaxSetMembers + 1);
  for (size_t i = 0; i < archive.members.size(); ++i) archive.members[i].name = std::to_string(i) + ".spc";
  ReadSet read = ReadWhole(MakeRarSet(folder.Path(), "many.rsn", archive));
  EXPECT_EQ(read.status, SetStatus::TooManyMembers);
  // With one fewer the count is exactly kMaxSetMembers, which must still be read to the end.
  archive.members.pop_back();
  EXPECT_EQ(ReadWhole(MakeRarSet(folder.Path(), "enough.rsn", archive)).status, SetStatus::End);
}

TEST(SetReader, AMemberLargerThanTheMostIsRefusedAsReadToo) {
  TempFolder folder;
  // Here the data really is one byte over the limit and the headers tell the truth, unlike in
  // HugeDeclaredSize.
  std::string big(size_t(kMaxMemberSize) + 1, 'x');
  ReadSet rar = ReadWhole(MakeRarSet(folder.Path(), "big.rsn", SetMembers{{"big.spc", big}}));
  EXPECT_EQ(rar.status, SetStatus::MemberTooLarge);
  EXPECT_EQ(rar.failedMember, "big.spc");
  EXPECT_EQ(ReadWhole(MakeZipSet(folder.Path(), "big.zip", {{"big.spc", big}})).status, SetStatus::MemberTooLarge);
}

TEST(SetReader, EncryptedZipAnd7zAreRefused) {
  TempFolder folder;
  EXPECT_EQ(ReadWhole(MakeEncryptedZipSet(folder.Path(), "locked.zip", ThreeSongs())).status, SetStatus::Encrypted);
  // For 7z the test asks only that no member comes out and that the set does not seem complete;
  // the exact status is left open. With -p alone the names stay readable, while -mhe=on below
  // encrypts the headers too.
  ReadSet sevenZip = ReadWhole(Make7zSet(folder.Path(), "locked.7z", ThreeSongs(), "-pSECRET"));
  EXPECT_TRUE(sevenZip.members.empty());
  EXPECT_NE(sevenZip.status, SetStatus::End);
  ReadSet hidden = ReadWhole(Make7zSet(folder.Path(), "hidden.7z", ThreeSongs(), "-pSECRET -mhe=on"));
  EXPECT_TRUE(hidden.members.empty());
  EXPECT_NE(hidden.status, SetStatus::End);
}

TEST(SetReader, AFifoOrAFolderIsNeverWaitedOn) {
  TempFolder folder;
  // A plain open of a FIFO for reading blocks until a writer appears, and none ever does here: a
  // reader that did so would hang the test.
  ASSERT_EQ(mkfifo(folder.Name("pipe.rsn").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.Path() / "folder.zip");
  EXPECT_EQ(ReadWhole(folder.Name("pipe.rsn")).status, SetStatus::NotRegular);
  EXPECT_EQ(ReadWhole(folder.Name("folder.zip")).status, SetStatus::NotRegular);
  EXPECT_EQ(ReadWhole(folder.Name("missing.rsn")).status, SetStatus::Unopenable);
}

TEST(SetReader, NamesOfSetsAndSafeNames) {
  // Case does not matter, but the extension must be the last one and have a dot before it:
  // "a.rsn.txt" and "rsn" are no sets.
  for (const char* name : {"a.rsn", "A.RSN", "a.rar", "a.7z", "a.Zip"}) EXPECT_TRUE(IsSetName(name)) << name;
  for (const char* name : {"a.spc", "a.rsn.txt", "rsn", "a.tar"}) EXPECT_FALSE(IsSetName(name)) << name;
  // Two dots are refused only as a whole path component, so "..a.spc" and "a..spc" pass.
  for (const char* name : {"a.spc", "Game/a.spc", "..a.spc", "a..spc"}) EXPECT_TRUE(IsSafeMemberName(name)) << name;
  // Both slashes count as separators, whatever the platform. An empty name, a drive letter and a
  // control character such as the tab are refused as well.
  for (const char* name : {"", "/a.spc", "\\a.spc", "C:a.spc", "..", "a/../../b", "a\\..\\b", "a\tb"}) {
    EXPECT_FALSE(IsSafeMemberName(name)) << name;
  }
}

}  // namespace
