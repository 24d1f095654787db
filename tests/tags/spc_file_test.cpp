/*
 * Tests recognition, loading and decoding on files built byte by byte with the helpers of
 * tag_fixtures.h. IdentifySpcFile is checked first, with sizes and signatures on both sides of
 * each limit; then LoadSpcTag, often on a record filled with stale values to show what a load
 * resets. ClipChunkLength and DecodeSpcTag are also called directly, for sizes and headers that
 * are awkward to produce as files. The last tests reuse one FileOpener over many paths and count
 * the open descriptors. Temporary files live in a TempFolder and go away with it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "system/path.h"
#include "tags/spc_decode.h"
#include "tags/spc_file.h"
#include "tag_fixtures.h"

namespace {
using namespace quillory;

// Zeros behind the signature text. The size must be at least the 26 bytes of that text, because
// PutText does not check the room.
Bytes SaveState(size_t size) {
  Bytes bytes(size, 0);
  PutText(bytes.data(), "ZSNES Save State File V0.6");
  return bytes;
}

// Works on its own copy, so one base file can serve many cases. It cuts the end off or appends
// zeros.
Bytes Resized(Bytes bytes, size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

// Also changes a copy; `at` must lie inside the bytes, as it is not checked.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

struct RecognitionCase {
  const char* name;
  Bytes bytes;
  TagSource expected;
};

// Offsets used by the cases: the chunk id is at 66048, its size field at 66052 and its data at
// 66056, so a 4-byte item ends at 66060. Byte 66051 is the '6' of "xid6". Bytes 29 and 32 turn
// "v0.30" into "v1.39", which must not matter, while byte 27, the blank after "Data", must match.
TEST(IdentifySpcFile, SizesSignaturesAndChunkId) {
  const Bytes spc = SpcFile(SpcHeader());
  // One complete item: id 0x11, type 0, value 3 with the low byte first. Four bytes are the least
  // an extended tag may claim.
  const Bytes xid6Size4 = SpcFile(SpcHeader(), ChunkBytes({0x11, 0, 3, 0}));
  const RecognitionCase cases[] = {
      {"SPC of 66047 bytes", Resized(spc, 66047), SourceUnknown},
      {"SPC of 66048 bytes", spc, SourceSpc},
      {"xid6 in a file of 66059 bytes", Resized(xid6Size4, 66059), SourceSpc},
      {"xid6 of size 4 in 66060 bytes", xid6Size4, SourceSpcExtended},
      {"xid6 of size 3", SpcFile(SpcHeader(), ChunkBytes({0x11, 0, 3, 0}, 3)), SourceSpc},
      {"xid6 of size 0xFFFFFFFF", SpcFile(SpcHeader(), ChunkBytes({0x11, 0, 3, 0}, 0xFFFFFFFF)),
       SourceSpcExtended},
      {"another chunk id", WithByte(xid6Size4, 66051, '7'), SourceSpc},
      {"zeros behind the sound data", Resized(spc, 70000), SourceSpc},
      {"another version text", WithByte(WithByte(spc, 29, '1'), 32, '9'), SourceSpc},
      {"first byte differs", WithByte(spc, 0, 's'), SourceUnknown},
      {"blank after Data differs", WithByte(spc, 27, '_'), SourceUnknown},
      {"save state of 266879 bytes", SaveState(266879), SourceSaveState},
      {"save state of 266878 bytes", SaveState(266878), SourceUnknown},
      {"save state signature differs", WithByte(SaveState(266879), 20, 'f'), SourceUnknown},
      {"save state of an SPC's size", SaveState(66048), SourceUnknown},
      {"empty file", {}, SourceUnknown},
      {"short text file", Bytes{'h', 'i'}, SourceUnknown},
  };
  TempFolder folder;
  for (const RecognitionCase& c : cases) {
    std::string path = folder.Write("case.bin", c.bytes);
    ReadOnlyFile file{12345, 7};  // must be overwritten either way
    TagSource source = IdentifySpcFile(path.c_str(), &file);
    EXPECT_EQ(source, c.expected) << c.name;
    // Relies on the order of the enum: recognised kinds sort above SourceUnreadable, and
    // SourceUnknown must not.
    if (source > SourceUnreadable) {
      ASSERT_TRUE(file.IsOpen()) << c.name;
      EXPECT_EQ(file.size, int64_t(c.bytes.size())) << c.name;
      uint8_t first = 0;
      // The caller receives an open file whose first byte can still be read, and has to close it.
      EXPECT_EQ(ReadAt(file, 0, &first, 1), 1u) << c.name << ": handed over open";
      EXPECT_EQ(first, c.bytes[0]) << c.name;
      CloseFile(file);
    } else {
      EXPECT_FALSE(file.IsOpen()) << c.name;
    }
  }
}

TEST(IdentifySpcFile, MissingFileAndFolder) {
  TempFolder folder;
  ReadOnlyFile file;
  EXPECT_EQ(IdentifySpcFile(folder.Path("missing.spc").c_str(), &file), SourceUnreadable);
  EXPECT_FALSE(file.IsOpen());
  // The folder has a sound file's extension, so the name alone must not be enough.
  std::filesystem::create_directory(folder.Path("folder.spc"));
  TagSource source = IdentifySpcFile(folder.Path("folder.spc").c_str(), &file);
  // A folder opens on some systems and not on others; it is never a sound file.
  EXPECT_TRUE(source == SourceUnknown || source == SourceUnreadable) << source;
  EXPECT_FALSE(file.IsOpen());
}

// A record whose every field holds a value that a load must not leave behind.
void FillStale(SpcTag& tag) {
  // Fields not set below stay zero, among them source, path and binaryHeader. A test that wants a
  // stale binaryHeader sets it itself.
  std::memset(&tag, 0, sizeof tag);
  for (char* text : {tag.song, tag.game, tag.artist, tag.dumper, tag.comments, tag.ostTitle,
                     tag.publisher}) {
    std::strcpy(text, "stale");
  }
  std::strcpy(tag.dateText, "stale");
  tag.ostTrack = 0x0501;
  tag.ostDisc = 5;
  tag.copyrightYear = 1990;
  tag.dateYear = 2001;
  tag.dateMonth = 1;
  tag.dateDay = 1;
  tag.emulator = 5;
  tag.mutedVoices = 0xFF;
  tag.mixLevel = 0x10000;
  tag.introLength = 5;
  tag.loopLength = 5;
  tag.loopCount = 5;
  // Negative, since this length is signed.
  tag.endLength = -3;
  tag.fadeLength = 5;
}

// Only the source is written for such files; the path stays empty and the song keeps its text. A
// file that is too short reports SourceUnknown, a missing one SourceUnreadable.
TEST(LoadSpcTag, UnrecognisedFilesLeaveTheRecordAlone) {
  TempFolder folder;
  const std::string names[] = {folder.Write("short.spc", Bytes(100, 'x')), folder.Path("missing.spc")};
  const TagSource expected[] = {SourceUnknown, SourceUnreadable};
  for (int i = 0; i < 2; ++i) {
    SpcTag tag{};
    std::strcpy(tag.song, "untouched");
    EXPECT_EQ(LoadSpcTag(tag, names[i].c_str()), expected[i]);
    EXPECT_EQ(tag.source, expected[i]);
    EXPECT_STREQ(tag.path, "");
    EXPECT_STREQ(tag.song, "untouched");
  }
}

TEST(LoadSpcTag, SaveStateGetsTheUntaggedValues) {
  TempFolder folder;
  std::string path = folder.Write("state.zst", SaveState(266879));
  // Left uninitialised on purpose: FillStale writes the whole record before the load sees it.
  SpcTag tag;
  FillStale(tag);
  EXPECT_EQ(LoadSpcTag(tag, path.c_str()), SourceSaveState);
  EXPECT_STREQ(tag.path, path.c_str());
  for (const char* text : {tag.song, tag.game, tag.artist, tag.dumper, tag.comments, tag.ostTitle,
                           tag.publisher, tag.dateText}) {
    EXPECT_STREQ(text, "");
  }
  EXPECT_FALSE(IsDatePresent(tag));
  EXPECT_EQ(tag.ostTrack, 0);
  EXPECT_EQ(tag.ostDisc, 0);
  EXPECT_EQ(tag.copyrightYear, 0);
  EXPECT_EQ(tag.emulator, 0);
  EXPECT_EQ(tag.mutedVoices, 0);
  EXPECT_EQ(tag.mixLevel, 0u);
  EXPECT_EQ(tag.introLength, 0u);
  EXPECT_EQ(tag.loopLength, 0u);
  // The untagged loop count is 1, so clearing the record to zeros would not be enough.
  EXPECT_EQ(tag.loopCount, 1u);
  EXPECT_EQ(tag.endLength, 0);
  EXPECT_EQ(tag.fadeLength, 0u);
  EXPECT_EQ(tag.binaryHeader, 0);
}

// A header in the text layout. The numbers are digits, and the emulator at 210 is the character
// '3', not the value 3.
Bytes TaggedHeader() {
  Bytes header = SpcHeader();
  PutText(&header[46], "Header song");
  PutText(&header[78], "Header game");
  PutText(&header[158], "10/18/2007");
  // The seconds fill bytes 169 to 171 and the fade 172 to 176, with the artist right behind. No
  // NUL separates them, so the decoder must stop at each field's width; otherwise it would read
  // "18010000" and run on into the artist.
  PutText(&header[169], "180");
  PutText(&header[172], "10000");
  PutText(&header[177], "Header artist");
  header[210] = '3';
  return header;
}

TEST(LoadSpcTag, SpcFileDecodesTheHeaderAndResetsTheExtendedFields) {
  TempFolder folder;
  // "xid6" with a size below 4 is no extended tag: its item must not be read.
  std::string path = folder.Write("plain.spc", SpcFile(TaggedHeader(), ChunkBytes({0x11, 0, 3, 0}, 3)));
  SpcTag tag;
  FillStale(tag);
  // FillStale leaves this at zero, so it is set here to show that the load clears it for a text
  // header.
  tag.binaryHeader = 1;
  EXPECT_EQ(LoadSpcTag(tag, path.c_str()), SourceSpc);
  EXPECT_EQ(tag.binaryHeader, 0);
  EXPECT_STREQ(tag.song, "Header song");
  EXPECT_STREQ(tag.artist, "Header artist");
  EXPECT_STREQ(tag.comments, "");
  EXPECT_EQ(tag.dateYear, 2007);
  EXPECT_EQ(tag.emulator, 3);
  // 180 seconds * 64000 = 11520000; the fade below is 10000 milliseconds * 64 = 640000.
  EXPECT_EQ(tag.introLength, 11520000u);
  EXPECT_EQ(tag.fadeLength, 640000u);
  EXPECT_STREQ(tag.ostTitle, "");
  EXPECT_STREQ(tag.publisher, "");
  EXPECT_EQ(tag.copyrightYear, 0);
  EXPECT_EQ(tag.ostDisc, 0);
  EXPECT_EQ(tag.ostTrack, 0);
  EXPECT_EQ(tag.mixLevel, 0u);
  EXPECT_EQ(tag.mutedVoices, 0);
  EXPECT_EQ(tag.loopLength, 0u);
  EXPECT_EQ(tag.loopCount, 1u);
  EXPECT_EQ(tag.endLength, 0);
}

TEST(LoadSpcTag, ExtendedTagOverridesAndCompletesTheHeader) {
  Bytes items;
  AddTextItem(items, 0x01, "A song title longer than thirty-two characters");
  AddTextItem(items, 0x10, "Soundtrack");
  // High byte 0x0C is track 12, low byte 0x41 is the letter 'A'. The record is expected to hold it
  // in lower case, 0x61, which gives 0x0C61.
  AddWordItem(items, 0x12, 0x0C41);
  AddIntegerItem(items, 0x31, 64000);
  // Stored as the unsigned bit pattern, which the decoder has to read back as a signed number.
  AddIntegerItem(items, 0x32, uint32_t(-200000));
  TempFolder folder;
  std::string path = folder.Write("ext.spc", SpcFile(TaggedHeader(), ChunkBytes(items)));
  SpcTag tag{};
  EXPECT_EQ(LoadSpcTag(tag, path.c_str()), SourceSpcExtended);
  EXPECT_STREQ(tag.song, "A song title longer than thirty-two characters");
  // The tag has no item for the game or the intro, so the header's values remain.
  EXPECT_STREQ(tag.game, "Header game");
  EXPECT_STREQ(tag.ostTitle, "Soundtrack");
  EXPECT_EQ(tag.ostTrack, 0x0C61);
  EXPECT_EQ(tag.introLength, 11520000u);
  EXPECT_EQ(tag.loopLength, 64000u);
  // A negative end length is reduced by the loop length and keeps its sign: -200000 + 3 * 64000 =
  // -8000.
  EXPECT_EQ(tag.endLength, -200000 % 64000);
}

// The items take 4 + 16 = 20 bytes, far less than each size field claims, so the length must come
// from the file. The last two values would be negative as signed 32-bit numbers and must still
// count as large.
TEST(LoadSpcTag, ChunkSizeIsCutToTheFile) {
  Bytes items;
  AddWordItem(items, 0x11, 4);
  AddTextItem(items, 0x13, "Publisher");
  for (uint32_t sizeField : {uint32_t(1000), uint32_t(0x80000000), uint32_t(0xFFFFFFFF)}) {
    TempFolder folder;
    std::string path = folder.Write("cut.spc", SpcFile(TaggedHeader(), ChunkBytes(items, sizeField)));
    SpcTag tag{};
    EXPECT_EQ(LoadSpcTag(tag, path.c_str()), SourceSpcExtended) << sizeField;
    EXPECT_EQ(tag.ostDisc, 4) << sizeField;
    EXPECT_STREQ(tag.publisher, "Publisher") << sizeField;
  }
}

// However large the chunk claims to be, only its first 64 KiB are read: an item behind
// them is not decoded.
TEST(LoadSpcTag, ReadsNoMoreThanTheBoundOfTheChunk) {
  Bytes items;
  AddTextItem(items, 0x13, "Publisher");
  Bytes beyond;
  AddTextItem(beyond, 0x10, "Too far");
  // The far item takes 12 bytes: 4 of header and "Too far" with its NUL. Starting at 65524 it ends
  // exactly at the bound and is decoded; starting at 65536 it lies wholly behind it and is not.
  for (size_t at : {size_t(65536 - beyond.size()), size_t(65536)}) {
    Bytes chunk = items;
    chunk.resize(at, 0);  // empty items of id 0, skipped
    chunk.insert(chunk.end(), beyond.begin(), beyond.end());
    TempFolder folder;
    std::string path = folder.Write("big.spc", SpcFile(TaggedHeader(), ChunkBytes(chunk, 0xFFFFFFFF)));
    SpcTag tag{};
    EXPECT_EQ(LoadSpcTag(tag, path.c_str()), SourceSpcExtended) << at;
    EXPECT_STREQ(tag.publisher, "Publisher") << at;
    EXPECT_STREQ(tag.ostTitle, at < 65536 ? "Too far" : "") << at;
  }
}

TEST(LoadSpcTag, SmallestExtendedTag) {
  TempFolder folder;
  std::string path = folder.Write("small.spc", SpcFile(TaggedHeader(), ChunkBytes({0x11, 0, 3, 0})));
  SpcTag tag{};
  EXPECT_EQ(LoadSpcTag(tag, path.c_str()), SourceSpcExtended);
  EXPECT_EQ(tag.ostDisc, 3);
}

TEST(LoadSpcTag, PathIsTheEnginesTextAndIsCut) {
  TempFolder folder;
  std::string real = folder.Write("real.spc", SpcFile(TaggedHeader()));
  // The shown path need not exist; only the real one is opened. Disc 1, track 5 and letter 'a' are
  // taken from the shown name "ct-1-05a.spc", as "real.spc" holds none of them.
  std::string shown = std::string("C:") + kFolderSeparator + "ct-1-05a.spc";
  SpcTag tag{};
  EXPECT_EQ(LoadSpcTag(tag, shown.c_str(), real.c_str()), SourceSpc);
  EXPECT_EQ(tag.path, shown);
  EXPECT_EQ(tag.fileDisc, 1);
  EXPECT_EQ(tag.fileTrackNumber, 5);
  EXPECT_EQ(tag.fileTrackLetter, 'a');

  std::string longName(300, 'n');
  SpcTag cut{};
  EXPECT_EQ(LoadSpcTag(cut, longName.c_str(), real.c_str()), SourceSpc);
  // Of the 300 characters the first 255 are kept, and the text still ends in a NUL.
  EXPECT_EQ(std::string(cut.path), longName.substr(0, 255));
}

// The result is the smallest of the size field, the bytes behind offset 66056 and 65536, and never
// below 0. A field of 0xFFFFFFFF in a file of 66200 bytes gives 66200 - 66056 = 144. The huge
// files guard against narrowing: 66056 + 0x100000000 cut to 32 bits would be 66056 and leave 0
// bytes.
TEST(ClipChunkLength, SizeFieldAgainstTheFile) {
  struct Case {
    uint32_t sizeField;
    int64_t fileSize;
    int32_t expected;
  };
  const Case cases[] = {
      {4, 66060, 4},
      {1000, 66056 + 100, 100},
      {100, 66056 + 1000, 100},
      {0xFFFFFFFF, 66200, 144},
      {65536, 66056 + 70000, 65536},
      {65537, 66056 + 70000, 65536},  // no real tag comes near the bound
      {0x80000000, 66056 + 0x90000000LL, 65536},
      {0xFFFFFFFF, 66056 + 0x100000000LL, 65536},
      {16, 66050, 0},  // the file shrank below the chunk header
      {16, -1, 0},     // its size could not be taken
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipChunkLength(c.sizeField, c.fileSize), c.expected) << c.sizeField << " " << c.fileSize;
  }
}

TEST(DecodeSpcTag, UnreadableHeaderGivesEmptyFields) {
  // What a load makes of a header that could not be read: all zeros.
  Bytes header(256, 0);
  SpcTag tag;
  FillStale(tag);
  // A null chunk with length 0 stands for no extended tag.
  DecodeSpcTag(tag, header.data(), nullptr, 0);
  EXPECT_EQ(tag.binaryHeader, 0);
  EXPECT_STREQ(tag.song, "");
  EXPECT_STREQ(tag.artist, "");
  EXPECT_STREQ(tag.dateText, "");
  EXPECT_FALSE(IsDatePresent(tag));
  EXPECT_EQ(tag.introLength, 0u);
  EXPECT_EQ(tag.loopCount, 1u);
}

// The song text identifies the file, so a load that picked up another file's bytes shows.
Bytes SongFile(const char* song) {
  Bytes header = SpcHeader();
  PutText(&header[46], song);
  return SpcFile(header);
}

// One opener over runs of files in a folder, a folder of one file, a folder left and come
// back to, files that are gone or no files: each file is its own, as loaded on its own.
TEST(LoadSpcTag, AnOpenerLoadsEveryFileOfEveryRunAsItsOwn) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path("a"));
  std::filesystem::create_directories(folder.Path("b"));
  // A folder among the files, named like a sound file.
  std::filesystem::create_directories(folder.Path("a/sub.spc"));
  const char sep[] = {kFolderSeparator, '\0'};
  auto in = [&](const char* sub, const char* name) { return folder.Path(sub) + sep + name; };
  for (const char* name : {"1.spc", "2.spc", "3.spc", "4.spc"}) folder.Write(std::string("a") + sep + name, SongFile(name));
  folder.Write(std::string("b") + sep + "1.spc", SongFile("b1"));
  folder.Write(std::string("b") + sep + "notes.txt", Bytes(10, 'x'));
  // The order matters. Failures in folder a, a missing file and a folder, sit between good files;
  // then the run alternates between a and b, names a folder that does not exist twice in a row,
  // passes a path with no file name and ends in the top folder.
  const std::string names[] = {
      in("a", "1.spc"), in("a", "2.spc"),     in("a", "missing.spc"), in("a", "3.spc"),
      in("a", "sub.spc"), in("b", "1.spc"),   in("a", "4.spc"),       in("a", "1.spc"),
      in("b", "notes.txt"), in("b", "1.spc"), in("gone", "1.spc"),    in("gone", "2.spc"),
      in("a", ""),      folder.Write("top.spc", SongFile("top")),
  };
  FileOpener opener;
  for (const std::string& name : names) {
    SpcTag alone{};
    SpcTag opened{};
    // The load without an opener is the reference for source, song and path.
    TagSource expected = LoadSpcTag(alone, name.c_str());
    EXPECT_EQ(LoadSpcTag(opened, name.c_str(), name.c_str(), opener), expected) << name;
    EXPECT_STREQ(opened.song, alone.song) << name;
    EXPECT_STREQ(opened.path, alone.path) << name;
  }
  SpcTag tag{};
  // Entry 7 is a/1.spc, reached after the opener has moved on to the top folder. Its song is
  // checked against a fixed text, because the loop only shows that the two ways of loading agree.
  ASSERT_EQ(LoadSpcTag(tag, names[7].c_str(), names[7].c_str(), opener), SourceSpc);
  EXPECT_STREQ(tag.song, "1.spc");
}

#ifndef _WIN32
// Every path of the loader closes what it opened.
TEST(LoadSpcTag, LeavesNoFileOpen) {
  if (!std::filesystem::exists("/proc/self/fd")) GTEST_SKIP() << "no list of open files";
  // Listing the folder takes a descriptor of its own, which is counted each time and so cancels
  // out when two counts are compared.
  auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  TempFolder folder;
  // One name for each outcome: plain SPC, extended tag, save state, unrecognised file, missing
  // file and, with the empty name, the folder itself.
  const std::string names[] = {
      folder.Write("a.spc", SpcFile(TaggedHeader())),
      folder.Write("b.spc", SpcFile(TaggedHeader(), ChunkBytes({0x11, 0, 3, 0}))),
      folder.Write("c.zst", SaveState(266879)),
      folder.Write("d.txt", Bytes(10, 'x')),
      folder.Path("missing"),
      folder.Path(""),
  };
  auto before = openFiles();
  // Several rounds, so that a descriptor left open once per load adds up.
  for (int round = 0; round < 3; ++round) {
    for (const std::string& name : names) {
      SpcTag tag{};
      LoadSpcTag(tag, name.c_str());
    }
  }
  EXPECT_EQ(openFiles(), before);
  // An opener holds one folder open at most, and closes it when it moves on or goes.
  std::filesystem::create_directories(folder.Path("other"));
  const std::string other = folder.Write("other/e.spc", SpcFile(TaggedHeader()));
  {
    // The inner scope ends the opener's life before the final count, which must be back at the
    // starting value.
    FileOpener opener;
    for (int round = 0; round < 3; ++round) {
      for (const std::string& name : names) {
        SpcTag tag{};
        LoadSpcTag(tag, name.c_str(), name.c_str(), opener);
        EXPECT_LE(openFiles(), before + 1) << name;
      }
      SpcTag tag{};
      // Each round switches to the other folder and back. With room for just one extra descriptor,
      // the previous folder must be closed by the time the load returns.
      LoadSpcTag(tag, other.c_str(), other.c_str(), opener);
      EXPECT_LE(openFiles(), before + 1);
    }
  }
  EXPECT_EQ(openFiles(), before);
}
#endif

}  // namespace
