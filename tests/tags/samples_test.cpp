/*
 * Loads real sound files from the samples folder and compares the decoded record, field by field,
 * with fixed values. Most tests go through Load, which builds the path, loads by name and checks
 * the detected source, and then look at the record it returns. The last test works differently: it
 * walks the whole folder, cuts each file at several sizes and requires loading from disk and
 * loading from memory to give identical records. The tests only read the samples; cut copies go to
 * a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tags/spc_file.h"
#include "tests/core/samples.h"
#include "tests/system/new_temp_folder.h"

// Real files, read in place. What each field should be was read off the files' bytes.

namespace {
using namespace quillory;

// The check sits in SetUp because a skip raised there keeps the test body from running, so the
// tests need no check of their own.
class Samples : public testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_SAMPLES(); }
};

std::string Sample(const char* name) { return std::string(QUILLORY_SAMPLES_DIR) + "/" + name; }

// A wrong source is a non-fatal failure, so the record comes back regardless and the caller's
// field checks still run. It starts from {}, which lets a caller tell fields the load left alone
// from fields it filled.
SpcTag Load(const char* name, TagSource expected) {
  SpcTag tag{};
  std::string path = Sample(name);
  EXPECT_EQ(LoadSpcTag(tag, path.c_str()), expected) << name;
  return tag;
}

TEST_F(Samples, BinaryHeaderWithDate) {
  SpcTag tag = Load("elix-smashit-pal_zsnes.spc", SourceSpc);
  EXPECT_EQ(tag.binaryHeader, 1);
  EXPECT_STREQ(tag.song, "");
  // The trailing blank is part of the expected text: the decoder must not trim it.
  EXPECT_STREQ(tag.game, "ELIX 2014 - SMASH IT ");
  EXPECT_STREQ(tag.artist, "");
  EXPECT_EQ(tag.dateYear, 2018);
  EXPECT_EQ(tag.dateMonth, 12);
  EXPECT_EQ(tag.dateDay, 9);
  EXPECT_EQ(tag.emulator, 1);
  EXPECT_EQ(tag.introLength, 0u);
  EXPECT_EQ(tag.fadeLength, 0u);
  EXPECT_EQ(tag.path, Sample("elix-smashit-pal_zsnes.spc"));
}

TEST_F(Samples, TextAndBinaryFormsOfTheSameTags) {
  // Both files carry the same values, one in the text layout and one in the binary layout, so only
  // binaryHeader may differ. Its expected value is taken from the file's name.
  for (const char* name : {"test_usability_base_tag.spc", "test_usability_base_tag_binary.spc"}) {
    SpcTag tag = Load(name, SourceSpc);
    EXPECT_EQ(tag.binaryHeader, std::string(name).find("binary") != std::string::npos ? 1 : 0) << name;
    EXPECT_STREQ(tag.song, "Usability test") << name;
    EXPECT_STREQ(tag.game, "snesgss") << name;
    EXPECT_STREQ(tag.dumper, "juef") << name;
    EXPECT_STREQ(tag.comments, "This is a great comment!") << name;
    EXPECT_STREQ(tag.artist, "Shiru") << name;
    // Lengths count 1/64000 of a second: 83 seconds give 83 * 64000 = 5312000, and a fade of 5670
    // milliseconds gives 5670 * 64 = 362880.
    EXPECT_EQ(tag.introLength, 83u * 64000) << name;
    EXPECT_EQ(tag.fadeLength, 5670u * 64) << name;
    EXPECT_EQ(tag.emulator, 0) << name;
    EXPECT_FALSE(IsDatePresent(tag)) << name;
    EXPECT_STREQ(tag.dateText, "") << name;
  }
}

TEST_F(Samples, EmptyTagsAndAnotherVersionText) {
  SpcTag tag = Load("test_sounds_empty_tags.spc", SourceSpc);
  EXPECT_EQ(tag.binaryHeader, 0);
  EXPECT_STREQ(tag.song, "");
  EXPECT_STREQ(tag.game, "");
  EXPECT_STREQ(tag.artist, "");
  EXPECT_EQ(tag.introLength, 0u);
  EXPECT_FALSE(IsDatePresent(tag));
  // Without a loop count in the file the record holds 1, not 0.
  EXPECT_EQ(tag.loopCount, 1u);
}

TEST_F(Samples, ExtendedTagWithMutedVoices) {
  // One bit per voice: 0x43 has bits 0, 1 and 6 set, 0xFF all eight. The other fields are expected
  // to be the same in both files.
  for (auto [name, muted] : {std::pair{"spctag-bar.spc", 0x43}, std::pair{"spctag-muted.spc", 0xFF}}) {
    SpcTag tag = Load(name, SourceSpcExtended);
    EXPECT_EQ(tag.binaryHeader, 0) << name;
    EXPECT_STREQ(tag.song, "Field 3") << name;
    EXPECT_STREQ(tag.game, "Cyber Knight 2") << name;
    EXPECT_STREQ(tag.dumper, "Asuka Rangray") << name;
    EXPECT_STREQ(tag.comments, "Act 4") << name;
    EXPECT_STREQ(tag.artist, "Yoshikatsu & Kyouko Sakai (Blue Moon)") << name;
    EXPECT_STREQ(tag.ostTitle, "Cyber Knight II Chikyuuteikoku no Yabou (SRCL-2966)") << name;
    EXPECT_STREQ(tag.publisher, "Tonkin House") << name;
    EXPECT_EQ(tag.copyrightYear, 1994) << name;
    EXPECT_EQ(tag.mutedVoices, muted) << name;
    EXPECT_EQ(tag.introLength, 63u * 64000) << name;
    EXPECT_EQ(tag.fadeLength, 7830u * 64) << name;
    EXPECT_EQ(tag.emulator, 0) << name;
    EXPECT_EQ(tag.ostTrack, 0) << name;
    EXPECT_EQ(tag.loopCount, 1u) << name;
  }
}

TEST_F(Samples, ExtendedTagWithLongTitlesAndAnUnlistedItem) {
  SpcTag tag = Load("spctag-xid6.spc", SourceSpcExtended);
  EXPECT_STREQ(tag.song, "Hotaru no Hikari");
  // Longer than the 32 bytes a header has for the game, so the full title has to come from the
  // extended tag.
  EXPECT_STREQ(tag.game, "Kyouraku Sanyou Toyomaru Okumura Daiichi Maruhon Parlor Parlor! 4 CR");
  EXPECT_STREQ(tag.dumper, "004040");
  EXPECT_STREQ(tag.comments,
               "\"Auld Lang Syne\", scottish folk song. Taken down in musical notation by Robert Burns.");
  EXPECT_STREQ(tag.artist, "Folk song");
  EXPECT_STREQ(tag.publisher, "Nihon Telenet");
  EXPECT_EQ(tag.copyrightYear, 1995);
  EXPECT_EQ(tag.introLength, 126u * 64000);
  EXPECT_EQ(tag.fadeLength, 7000u * 64);
  EXPECT_EQ(tag.emulator, 2);
  EXPECT_EQ(tag.mixLevel, 0u);  // its item is a text, which that id does not take
}

TEST_F(Samples, ExtendedTagWithEveryKindOfItem) {
  SpcTag tag = Load("test_808_extended_tag_1.spc", SourceSpcExtended);
  EXPECT_STREQ(tag.song, "");
  EXPECT_STREQ(tag.ostTitle, "Ramoutz");
  EXPECT_STREQ(tag.publisher, "Panus");
  EXPECT_EQ(tag.ostDisc, 1);
  // The high byte is the track number and the low byte an optional letter: 0x0200 is track 2 with
  // no letter.
  EXPECT_EQ(tag.ostTrack, 0x0200);
  EXPECT_EQ(tag.copyrightYear, 2018);
  EXPECT_EQ(tag.mutedVoices, 0x08);
  EXPECT_EQ(tag.mixLevel, 0x10000u);
  // In units of 1/64000 second, 789760 is 12.34 seconds; the loop of 5340800 is 83.45 seconds.
  EXPECT_EQ(tag.introLength, 789760u);
  EXPECT_EQ(tag.loopLength, 5340800u);
  // This is 46920960, or 733.14 seconds. It is positive and stays whole although it exceeds the
  // loop length; compare the negative end length in spc_file_test.cpp, which is reduced by the
  // loop.
  EXPECT_EQ(tag.endLength, 0x02CBF500);
  EXPECT_EQ(tag.fadeLength, 576000u);
  EXPECT_EQ(tag.loopCount, 1u);
}

TEST_F(Samples, ExtendedTagWithDamagedItems) {
  // The soundtrack title's padding swallows the disc item, the publisher's length is
  // one short of its text, and the mixing item lies inside the publisher's data.
  SpcTag tag = Load("test_808_extended_tag_2.spc", SourceSpcExtended);
  EXPECT_STREQ(tag.ostTitle, "Ramoutz Panus is in the HOUSE, baby!");
  EXPECT_EQ(tag.ostDisc, 0);
  EXPECT_EQ(tag.ostTrack, 0x0200);
  EXPECT_EQ(tag.copyrightYear, 2018);
  EXPECT_STREQ(tag.publisher,
               "Oh look look look! It's Mama Giabb! She's flying for us! You can see her through the "
               "windows, right next to her SMOCin' son!");
  EXPECT_EQ(tag.mixLevel, 0u);
  // Despite the damaged items, the four lengths equal those of test_808_extended_tag_1.spc.
  EXPECT_EQ(tag.introLength, 789760u);
  EXPECT_EQ(tag.loopLength, 5340800u);
  EXPECT_EQ(tag.endLength, 0x02CBF500);
  EXPECT_EQ(tag.fadeLength, 576000u);
}

TEST_F(Samples, CutOffHeadersAreNotSoundFiles) {
  for (const char* name : {"spctag-text.spc", "spctag-binary.spc", "spctag-binary-nodate.spc",
                           "spctag-latin1.spc", "spctag-utf8.spc", "spctag-containsNoTagSetToTrue.spc"}) {
    // An unrecognised file leaves the record as Load created it, hence the empty path and song.
    SpcTag tag = Load(name, SourceUnknown);
    EXPECT_STREQ(tag.path, "") << name;
    EXPECT_STREQ(tag.song, "") << name;
  }
}

// A set's members are loaded from their bytes: every sample gives the same record either way,
// and a file cut anywhere near its limits gives what the cut file gives.
TEST_F(Samples, BytesInMemoryLoadAsTheFileDoes) {
  const std::filesystem::path folder = NewTempFolder("quillory-cut");
  for (const auto& file : std::filesystem::directory_iterator(QUILLORY_SAMPLES_DIR)) {
    std::ifstream in(file.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Besides the whole file, the cuts fall on either side of two limits: 66048, the smallest SPC,
    // and 66060, the smallest file with an extended tag. 27 bytes end right after "Data", before
    // the blank that also belongs to the signature.
    for (size_t size : {bytes.size(), size_t(66047), size_t(66048), size_t(66059), size_t(66060), size_t(27)}) {
      if (size > bytes.size()) continue;
      std::string path = file.path().string();
      SpcTag fromFile{};
      if (size == bytes.size()) {
        LoadSpcTag(fromFile, path.c_str());
      } else {
        std::filesystem::path cut = folder / std::to_string(size);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the load opens the file.
        std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
        // The record gets the sample's path while the bytes come from the cut file. Otherwise the
        // path fields would differ from those of the load from memory.
        LoadSpcTag(fromFile, path.c_str(), cut.string().c_str());
        std::filesystem::remove(cut);
      }
      SpcTag fromBytes{};
      EXPECT_EQ(LoadSpcTagFromBytes(fromBytes, path.c_str(), bytes.data(), int64_t(size)), fromFile.source) << path;
      // Compares the whole record, including bytes behind a text's NUL. Both records start from
      // {}, since a load that recognises nothing leaves most of the record untouched.
      EXPECT_EQ(std::memcmp(&fromFile, &fromBytes, sizeof(SpcTag)), 0) << path << " cut to " << size;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
